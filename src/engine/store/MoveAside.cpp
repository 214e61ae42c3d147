/*
 * Moves a store's files out of the way by renaming them to one shared name that nothing uses yet,
 * so a database and its companions still match afterwards. Both entry points pick the name first
 * and then rename, the main file before its companions. The first rename that fails is logged and
 * ends the work, and nothing is moved back, so nullopt can also mean that part of the set already
 * has its new name.
 */
#include "engine/store/MoveAside.h"

#include <fmt/format.h>

#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace {

// Gives text such as 20240305T140709Z: 16 characters, with no colons or blanks to trouble a file
// name.
std::string UtcStamp() {
    const std::time_t now = std::time_t(WallClock::NowSeconds());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Looks at the entry itself without following links, so a dangling symlink still counts as taken.
bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    return std::filesystem::path(p.string() + std::string(suffix));
}

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    const std::string base = fmt::format("{}.unreadable-{}", file.string(), UtcStamp());
    // Two failures within one second must not overwrite the first one's copy.
    std::filesystem::path target = base;
    // The companions take the same base name, so all three names must be free: rename would
    // silently replace an existing file. With the base taken, the tries go on to "-2", then "-3".
    for (int n = 2;
         Exists(target) || Exists(WithSuffix(target, "-wal")) || Exists(WithSuffix(target, "-shm")); ++n)
        target = fmt::format("{}-{}", base, n);
    return target;
}

bool MoveCompanions(const std::filesystem::path& file, const std::filesystem::path& target) {
    for (std::string_view suffix : {"-wal", "-shm"}) {
        const auto companion = WithSuffix(file, suffix);
        if (!Exists(companion)) continue;
        std::error_code ec;
        std::filesystem::rename(companion, WithSuffix(target, suffix), ec);
        if (ec) {
            Log::Error("SettingsStore: cannot rename {}: {}", companion.string(), ec.message());
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
    const std::filesystem::path target = FreeAsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        Log::Error("SettingsStore: cannot rename {} to {}: {}", file.string(), target.string(), ec.message());
        return std::nullopt;
    }
    // The companions belong to the old file; left behind, SQLite would replay them into the new one.
    if (!MoveCompanions(file, target)) return std::nullopt;
    return target;
}

std::optional<std::filesystem::path> MoveCompanionsAside(const std::filesystem::path& file) {
    const std::filesystem::path target = FreeAsideName(file);
    if (!MoveCompanions(file, target)) return std::nullopt;
    return target;
}

}  // namespace engine
