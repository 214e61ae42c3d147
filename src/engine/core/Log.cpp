/*
 * Filters log messages by level, thins out repeated warnings and errors, and hands the rest to one
 * shared logger. That logger feeds four fixed sinks: the console, a capture buffer, registered
 * listeners and a slot that may hold a log file. Log::Write applies the level and the repeat count
 * before the logger is reached, while opening a file or adding a listener changes only what is
 * inside a sink. LogCapture objects share the one capture buffer, which records only while at
 * least one of them exists.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

// Keeps message texts in memory while someone is capturing. The base class holds mutex_ around
// sink_it_, so the public methods take the same mutex and sink_it_ must not take it again.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    void AddUser() {
        std::lock_guard lock(mutex_);
        // Only the first user empties the buffer. A nested capture therefore also sees the lines
        // gathered before it began, and Clear empties the buffer for both.
        if (users_++ == 0) lines_.clear();
    }
    void RemoveUser() {
        std::lock_guard lock(mutex_);
        --users_;
    }
    std::vector<std::string> Snapshot() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The bare payload is stored, without the time and level that the pattern adds.
        if (users_ > 0) lines_.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}

private:
    std::vector<std::string> lines_;
    int users_ = 0;
};

// The log file, when one is open: a sink that stays in the logger for the whole process, so opening
// and closing the file (a game's start and end) never changes the logger's sink list under writers.
class FileSlotSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    bool IsOpen() {
        std::lock_guard lock(mutex_);
        return file_ != nullptr;
    }
    // The single-threaded file sink is enough because each use of it here runs under this sink's
    // mutex_.
    void Open(std::shared_ptr<spdlog::sinks::rotating_file_sink_st> file) {
        std::lock_guard lock(mutex_);
        file_ = std::move(file);
    }
    void Close() {
        std::lock_guard lock(mutex_);
        try {
            if (file_) file_->flush();
        } catch (const spdlog::spdlog_ex&) {
            // A full disk: what did not reach the file is lost, as it would be at the process's end.
        }
        file_.reset();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (file_) file_->log(msg);
    }
    void flush_() override {
        if (file_) file_->flush();
    }

private:
    std::shared_ptr<spdlog::sinks::rotating_file_sink_st> file_;
};

// Forwards each line to the listeners of Log::AddListener.
class ListenerSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    int Add(Log::Listener listener) {
        std::lock_guard lock(mutex_);
        // Ids start at 1 and keep rising, so the id of a removed listener is not given out again.
        listeners_.emplace_back(++nextId_, std::move(listener));
        return nextId_;
    }
    void Remove(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // LogLevel::Trace is not passed on as such: trace lines reach listeners as Debug, and
        // anything at err or above as Error.
        LogLevel level = msg.level >= spdlog::level::err    ? LogLevel::Error
                         : msg.level == spdlog::level::warn ? LogLevel::Warn
                         : msg.level == spdlog::level::info ? LogLevel::Info
                                                            : LogLevel::Debug;
        std::string_view text(msg.payload.data(), msg.payload.size());
        // Listeners run with mutex_ held, so one must not write to the log or add or remove
        // listeners from inside its call.
        for (auto& [id, listener] : listeners_)
            if (listener) listener(level, text);
    }
    void flush_() override {}

private:
    std::vector<std::pair<int, Log::Listener>> listeners_;
    int nextId_ = 0;
};

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<CaptureSink> capture;
    std::shared_ptr<ListenerSink> listeners;
    std::shared_ptr<FileSlotSink> file;
    std::atomic<LogLevel> level{LogLevel::Info};
    LogLevel initLevel = LogLevel::Info;  // the level Init chose, which a game's end restores
    std::mutex mutex;
    std::mutex repeatMutex;
    std::unordered_map<std::string, uint64_t> repeats;  // warning and error texts seen, with counts
};

// A warning or error that comes every frame would fill the log: after its first time a text is
// written again only when its count reaches 10, 100, 1000, ..., with the count. Tests' capture still
// sees every line. The table forgets everything when it grows past a bound.
constexpr size_t kMaxRememberedRepeats = 4096;

// 1000 divides down to 1 and passes; 20 stops at 2 and fails, as does 0, which never enters the
// loop.
bool PowerOfTen(uint64_t n) {
    while (n >= 10 && n % 10 == 0)
        n /= 10;
    return n == 1;
}

LogState& State() {
    static LogState* state = [] {
        auto* s = new LogState();  // lives until the process ends, so late loggers stay safe
        auto console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        s->capture = std::make_shared<CaptureSink>();
        s->listeners = std::make_shared<ListenerSink>();
        s->file = std::make_shared<FileSlotSink>();
        s->logger = std::make_shared<spdlog::logger>(
            "kestrel", spdlog::sinks_init_list{console, s->capture, s->listeners, s->file});
        s->logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        // The logger lets every level through, because Write has already compared the message with
        // LogState::level.
        s->logger->set_level(spdlog::level::trace);
        s->logger->flush_on(spdlog::level::warn);
        return s;
    }();
    return *state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
            return spdlog::level::trace;
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warn:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Off:
            return spdlog::level::off;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Init(LogLevel level) {
    State().initLevel = level;
    SetLevel(level);
}

// Closes the file, forgets the repeat counts and returns to the level given to Init, so the next
// game starts with fresh counts. Each lock has its own scope, so the two are not held together.
void Log::EndGame() {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.file->Close();
    }
    {
        std::lock_guard lock(s.repeatMutex);
        s.repeats.clear();
    }
    s.level = s.initLevel;
}

void Log::SetLevel(LogLevel level) {
    State().level = level;
}

LogLevel Log::Level() {
    return State().level.load(std::memory_order_relaxed);
}

bool Log::OpenFile(const std::filesystem::path& dataDir) {
    auto& s = State();
    // Held over both the check and the opening, so two callers cannot each create a file.
    std::lock_guard lock(s.mutex);
    // An open file stays in use even when this call names another directory.
    if (s.file->IsOpen()) return true;
    try {
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_st>((dataDir / "kestrel.log").string(),
                                                                           kLogFileBytes, kLogFilesKept);
        // The file sink needs its own pattern: the logger's pattern is set on the slot, which
        // passes messages on without formatting them.
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        s.file->Open(std::move(file));
        return true;
    } catch (const spdlog::spdlog_ex& ex) {
        // This goes straight to the logger, past the level check and repeat count in Write. The
        // slot stays empty, so a later call tries again.
        s.logger->error("cannot open the log file in {}: {}", dataDir.string(), ex.what());
        return false;
    }
}

void Log::Flush() {
    State().logger->flush();
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level < Level() || level == LogLevel::Off) return;
    auto& s = State();
    if (level >= LogLevel::Warn) {
        uint64_t count = 0;
        {
            std::lock_guard lock(s.repeatMutex);
            // Clearing also forgets texts that are still repeating, so the next one of those
            // counts as new and is written in full again.
            if (s.repeats.size() >= kMaxRememberedRepeats) s.repeats.clear();
            // The text alone is the key, so the same words as a warning and as an error share one
            // count.
            count = ++s.repeats[std::string(message)];
        }
        if (count > 1) {
            // The first message is written plainly, numbers 2 to 9 go to the capture alone, and
            // number 10 is written with "(repeated 10 times)".
            if (!PowerOfTen(count)) {
                s.capture->log(spdlog::details::log_msg(s.logger->name(), ToSpd(level), message));
                return;
            }
            s.logger->log(ToSpd(level), "{} (repeated {} times)", message, count);
            return;
        }
    }
    // The message is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    s.logger->log(ToSpd(level), "{}", message);
}

// Matches the lower-case names exactly and leaves `out` untouched when none fits.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
        {"trace", LogLevel::Trace}, {"debug", LogLevel::Debug},  {"info", LogLevel::Info},
        {"warn", LogLevel::Warn},   {"warning", LogLevel::Warn}, {"error", LogLevel::Error},
        {"off", LogLevel::Off}};
    for (const auto& [name, level] : kNames) {
        if (name == text) {
            out = level;
            return true;
        }
    }
    return false;
}

int Log::AddListener(Listener listener) {
    return State().listeners->Add(std::move(listener));
}

void Log::RemoveListener(int id) {
    State().listeners->Remove(id);
}

LogCapture::LogCapture() {
    State().capture->AddUser();
}

// The lines stay in the buffer until the next first user clears them.
LogCapture::~LogCapture() {
    State().capture->RemoveUser();
}

std::vector<std::string> LogCapture::Lines() const {
    return State().capture->Snapshot();
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts matching lines in a copy of the buffer, not occurrences: a line that holds the text twice
// adds one.
size_t LogCapture::Count(std::string_view text) const {
    size_t n = 0;
    for (const auto& line : Lines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    State().capture->Clear();
}

}  // namespace engine
