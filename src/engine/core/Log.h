#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Trace, Debug, Info, Warn, Error, Off };

// The engine's log: standard error, `kestrel.log` in the data folder once one is known, and an
// in-memory capture that tests read. Thread-safe; callable before Init (it then logs to stderr). A
// warning or error repeated word for word is written again only at its 10th, 100th, 1000th, …
// time, with its count, so a fault that recurs every frame cannot fill the disk.
class Log {
public:
    static void Init(LogLevel level);
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Adds `kestrel.log` in `dataDir`; returns false (and keeps logging to stderr) when it cannot be
    // opened. The file rotates at kLogFileBytes, keeping kLogFilesKept older files (kestrel.1.log):
    // 256 KB together, so the log cannot fill a phone's disk and push the save out.
    static bool OpenFile(const std::filesystem::path& dataDir);
    static constexpr size_t kLogFileBytes = 128 * 1024;
    static constexpr size_t kLogFilesKept = 1;
    static void Flush();
    // The end of a game: closes the log file, forgets the repeated lines and restores Init's level.
    static void EndGame();

    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void Trace(fmt::format_string<Args...> f, Args&&... args) {
        WriteFormatted(LogLevel::Trace, f, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        WriteFormatted(LogLevel::Debug, f, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        WriteFormatted(LogLevel::Info, f, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warn(fmt::format_string<Args...> f, Args&&... args) {
        WriteFormatted(LogLevel::Warn, f, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        WriteFormatted(LogLevel::Error, f, std::forward<Args>(args)...);
    }

    static bool ParseLevel(std::string_view text, LogLevel& out);

    // Hears every line written (at or above the log level), on the thread that wrote it. A listener
    // must not log. Returns an id for RemoveListener.
    using Listener = std::function<void(LogLevel level, std::string_view message)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

private:
    template <typename... Args>
    static void WriteFormatted(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
        if (level < Level()) return;
        Write(level, fmt::format(f, std::forward<Args>(args)...));
    }
};

// Keeps every line logged while it is alive (all levels at or above the log level), for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear();
};

}  // namespace engine
