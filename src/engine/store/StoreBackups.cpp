/*
 * Keeps numbered copies of the store file in the store's own folder and finds, prunes and restores
 * them. The file names are the only record: List parses them afresh on each call, and Take,
 * NewestGood and Restore work from what it returns. Take numbers new copies above the highest one
 * found, then lists again to prune. For a recovery, NewestGood picks a usable copy and Restore
 * puts it in the store's place.
 */
#include "engine/store/StoreBackups.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view kLaunch = "-launch";
constexpr std::string_view kDay = "-day-";
constexpr std::string_view kPartial = ".partial";

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The fraction of a second is dropped and the date is taken in UTC, so 86400.0 gives "19700102" in
// any local time zone.
std::string StoreBackups::DayOf(double unixSeconds) {
    const std::time_t t = std::time_t(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &utc);
    return text;
}

// A folder that cannot be opened gives an empty list, because the error code turns the iterator
// into an end iterator.
std::vector<StoreBackups::Backup> StoreBackups::List() const {
    std::vector<Backup> out;
    const std::string prefix = mStore.filename().string() + ".backup-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(mStore.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string_view rest = std::string_view(name).substr(prefix.size());
        // For a name ending in ".backup-000012-day-20240131" the dash is at 6, which leaves the
        // number "000012" and the kind "-day-20240131".
        const size_t dash = rest.find('-');
        if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash))) continue;
        Backup b;
        b.path = entry.path();
        std::from_chars(rest.data(), rest.data() + dash, b.number);
        const std::string_view kind = rest.substr(dash);
        // Both kinds must match to their full length, so a name that still ends in ".partial" is
        // left out.
        if (kind == kLaunch) {
            b.daily = false;
        } else if (kind.rfind(kDay, 0) == 0 && kind.size() == kDay.size() + 8 &&
                   AllDigits(kind.substr(kDay.size()))) {
            b.daily = true;
            b.day = std::string(kind.substr(kDay.size()));
        } else {
            continue;  // a partial copy or someone else's file
        }
        std::error_code typeEc;
        if (!entry.is_regular_file(typeEc)) continue;
        out.push_back(std::move(b));
    }
    // Take reads the highest number from the front, and its pruning and NewestGood rely on this
    // order too.
    std::sort(out.begin(), out.end(), [](const Backup& a, const Backup& b) { return a.number > b.number; });
    return out;
}

void StoreBackups::Take(SettingsDb& db, std::string_view utcDay) const {
    std::vector<Backup> existing = List();
    // If the highest number is 7, the launch copy becomes 8 and a day copy 9. The zero padding is
    // for display; List compares numbers.
    int64_t next = existing.empty() ? 1 : existing.front().number + 1;
    const bool haveToday = std::any_of(existing.begin(), existing.end(),
                                       [&](const Backup& b) { return b.daily && b.day == utcDay; });
    std::vector<std::string> kinds{std::string(kLaunch)};
    if (!haveToday) kinds.push_back(fmt::format("{}{}", kDay, utcDay));
    for (const std::string& kind : kinds) {
        const std::filesystem::path target = fmt::format("{}.backup-{:06}{}", mStore.string(), next++, kind);
        const std::filesystem::path partial = target.string() + std::string(kPartial);
        std::error_code ec;
        // Clears what an interrupted run may have left under this name.
        std::filesystem::remove(partial, ec);
        if (!db.CopyTo(partial)) {
            Log::Warn("SettingsStore: cannot write the backup {} ({})", target.filename().string(),
                      db.LastError());
            std::filesystem::remove(partial, ec);
            // Returning here also skips the pruning, so a failed copy never costs an older one.
            return;
        }
        // The final name appears only once the copy is complete, so List never offers a
        // half-written one.
        std::filesystem::rename(partial, target, ec);
        if (ec) {
            Log::Warn("SettingsStore: cannot name the backup {}: {}", target.string(), ec.message());
            std::filesystem::remove(partial, ec);
            return;
        }
    }
    int launches = 0;
    int days = 0;
    // Listing again counts the new copies. As the newest come first, the first three of each kind
    // stay and the later ones go.
    for (const Backup& b : List()) {
        int& kept = b.daily ? days : launches;
        if (++kept <= kKeepPerKind) continue;
        std::error_code ec;
        std::filesystem::remove(b.path, ec);
    }
}

std::optional<StoreBackups::Backup> StoreBackups::NewestGood(std::vector<StoredEntry>& rows,
                                                             std::vector<std::string>& skipped) const {
    for (const Backup& b : List()) {
        SettingsDb db;
        // A backup that failed may have left rows behind; they must not mix with those of the next
        // candidate.
        rows.clear();
        skipped.clear();
        SettingsDb::Result result = db.Open(b.path, SettingsDb::Mode::Immutable);
        if (result.Ok()) result = db.CheckIntegrity();
        if (result.Ok()) result = db.ReadAll(rows, skipped);
        if (result.Ok()) return b;
        Log::Warn("SettingsStore: the backup {} cannot be used ({})", b.path.filename().string(),
                  result.error);
    }
    rows.clear();
    skipped.clear();
    return std::nullopt;
}

bool StoreBackups::Restore(const Backup& backup, std::string& error) const {
    const std::filesystem::path partial = mStore.string() + ".restoring";
    std::error_code ec;
    std::filesystem::remove(partial, ec);
    std::filesystem::copy_file(backup.path, partial, ec);
    if (!ec) std::filesystem::rename(partial, mStore, ec);
    if (ec) {
        // The message is taken before the cleanup, which overwrites `ec`.
        error = ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace engine
