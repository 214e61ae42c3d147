/*
 * Maps extension-less asset paths to files under one root and reads them whole. Resolve() checks
 * the path before joining it to the root, and both Exists() and LoadFile() go through it, as do
 * the text and byte loaders by way of LoadFile(). The root is shared by all callers and is the
 * relative "assets" until SetRoot() replaces it.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::filesystem::path& RootRef() {
    static std::filesystem::path root = "assets";
    return root;
}
}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    RootRef() = root;
}

const std::filesystem::path& Resources::Root() {
    return RootRef();
}

std::filesystem::path Resources::DefaultRoot(const std::filesystem::path& executableDir) {
    std::error_code ec;
    // For an executable in /x/build this tries /x/build/assets, then /x/assets. With the error
    // code, a folder that cannot be examined counts as absent instead of throwing.
    for (auto candidate : {executableDir / "assets", executableDir / ".." / "assets"})
        if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal();
    return "assets";
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    // Compares whole parts between slashes, so "a/../b" is refused while "a..b" passes. A trailing
    // slash gives an empty last part, which is allowed.
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, std::string_view extension) {
    if (!IsSafePath(path)) {
        Log::Error("resource path refused (it leaves the asset root): \"{}\"", path);
        return std::nullopt;
    }
    std::filesystem::path file = Root() / std::filesystem::path(std::string(path));
    // Appended to the file name, not swapped for an existing suffix: "icons/v1.2" with ".png"
    // becomes "icons/v1.2.png".
    file += std::string(extension);
    return file;
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
    auto file = Resolve(path, extension);
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

std::optional<std::string> Resources::LoadFile(std::string_view path, std::string_view extension) {
    auto file = Resolve(path, extension);
    if (!file) return std::nullopt;
    // Only regular files: reading a FIFO or a device would wait for ever or never end.
    std::error_code ec;
    const auto status = std::filesystem::status(*file, ec);
    // A missing file passes this test on purpose of the order: it then fails to open below and is
    // logged as not found.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Log::Warn("resource refused (not a regular file): \"{}\" ({})", path, file->string());
        return std::nullopt;
    }
    // Binary mode keeps the bytes exact, with no newline translation.
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Warn("resource not found: \"{}\" ({})", path, file->string());
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    return LoadFile(path, ".txt");
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto text = LoadFile(path, ".bytes");
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

}  // namespace engine
