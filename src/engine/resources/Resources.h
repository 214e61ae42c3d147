#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Assets by extension-less path under one root ("refdata/factory" → <root>/refdata/factory.txt).
// A path that would leave the root (absolute, "..", a drive or backslash form) is refused and logged.
class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // The build's assets beside the executable, else the source tree's, else "assets".
    static std::filesystem::path DefaultRoot(const std::filesystem::path& executableDir);

    static bool IsSafePath(std::string_view path);
    // The file for `path` with `extension` (".txt"); nullopt (logged) when the path is unsafe.
    static std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension);
    static bool Exists(std::string_view path, std::string_view extension);

    static std::optional<std::string> LoadText(std::string_view path);            // .txt
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);  // .bytes
    // Any file under the root by path and extension, read whole.
    static std::optional<std::string> LoadFile(std::string_view path, std::string_view extension);
};

}  // namespace engine
