/*
 * Numbered copies of a settings store are written, listed, thinned out and put back here, with the
 * file names as the only index: List parses the folder afresh for Take, Rotate and NewestGood.
 * Take numbers each new copy from the newest one found, writes it under a side name, renames it
 * once it is whole and ends with Rotate. NewestGood walks from the newest copy down until one
 * opens, passes its check and can be read, while Restore puts a chosen copy in the store's place.
 */
#include "engine/store/StoreBackups.h"

#include <fmt/format.h>

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/store/DoubleText.h"

namespace engine {
namespace {

constexpr std::string_view kLaunch = "-launch";
constexpr std::string_view kDay = "-day-";
constexpr std::string_view kPlay = "-play";
constexpr std::string_view kPartial = ".partial";

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The fraction of a second is cut off before the date is worked out, so 86400.5 gives "19700102".
std::string StoreBackups::DayOf(double unixSeconds) {
    const std::time_t t = std::time_t(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &utc);
    return text;
}

// After the prefix, "000012-day-20240131" splits at its first dash into number 12 and kind
// "-day-20240131", whose last 8 digits become the day; they are not checked to be a real date. A
// folder that cannot be opened gives an empty list.
std::vector<StoreBackups::Backup> StoreBackups::List() const {
    std::vector<Backup> out;
    const std::string prefix = mStore.filename().string() + ".backup-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(mStore.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string_view rest = std::string_view(name).substr(prefix.size());
        const size_t dash = rest.find('-');
        if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash))) continue;
        Backup b;
        b.path = entry.path();
        // Digits too large for int64_t leave the number at 0, so such a copy sorts as the oldest.
        std::from_chars(rest.data(), rest.data() + dash, b.number);
        const std::string_view kind = rest.substr(dash);
        if (kind == kLaunch) {
            b.kind = Kind::Launch;
        } else if (kind == kPlay) {
            b.kind = Kind::Play;
        } else if (kind.rfind(kDay, 0) == 0 && kind.size() == kDay.size() + 8 &&
                   AllDigits(kind.substr(kDay.size()))) {
            b.kind = Kind::Day;
            b.day = std::string(kind.substr(kDay.size()));
        } else {
            continue;  // a partial copy or someone else's file
        }
        std::error_code typeEc;
        if (!entry.is_regular_file(typeEc)) continue;
        out.push_back(std::move(b));
    }
    // The folder is walked in no set order, while Take reads the highest number from the front and
    // Rotate and NewestGood count on newest first.
    std::sort(out.begin(), out.end(), [](const Backup& a, const Backup& b) { return a.number > b.number; });
    return out;
}

// Every kind but Play is handled as a launch. With 7 as the highest number and no day copy for
// utcDay 20240131, a launch writes "000008-launch" and then "000009-day-20240131"; a second launch
// that day writes only "000010-launch".
bool StoreBackups::Take(SettingsDb& db, Kind kind, std::string_view utcDay, double nowSeconds) const {
    std::vector<Backup> existing = List();
    int64_t next = existing.empty() ? 1 : existing.front().number + 1;
    std::vector<std::string> kinds;
    if (kind == Kind::Play) {
        kinds.emplace_back(kPlay);
    } else {
        kinds.emplace_back(kLaunch);
        const bool haveToday = std::any_of(existing.begin(), existing.end(), [&](const Backup& b) {
            return b.kind == Kind::Day && b.day == utcDay;
        });
        if (!haveToday) kinds.push_back(fmt::format("{}{}", kDay, utcDay));
    }
    bool ok = true;
    for (const std::string& suffix : kinds) {
        const std::filesystem::path target =
            fmt::format("{}.backup-{:06}{}", mStore.string(), next++, suffix);
        const std::filesystem::path partial = target.string() + std::string(kPartial);
        std::error_code ec;
        // A run cut short can leave this file behind, and because List passes over partial names,
        // the same number comes up again.
        std::filesystem::remove(partial, ec);
        if (!db.CopyTo(partial)) {
            Log::Warn("SettingsStore: cannot write the backup {} ({})", target.filename().string(),
                      db.LastError());
            std::filesystem::remove(partial, ec);
            ok = false;
            break;
        }
        std::filesystem::rename(partial, target, ec);
        if (ec) {
            Log::Warn("SettingsStore: cannot name the backup {}: {}", target.string(), ec.message());
            std::filesystem::remove(partial, ec);
            ok = false;
            break;
        }
    }
    // Runs after a failure too, since the launch copy may have been finished before the day copy
    // failed.
    Rotate(nowSeconds);
    return ok;
}

// Zero is a valid progress; NaN and the infinities are turned down by the isfinite test.
std::optional<double> StoreBackups::ProgressOf(const StoredEntry& entry) {
    double value = 0;
    if (entry.type != EntryType::Text || !ParseDouble(entry.text, value)) return std::nullopt;
    if (!std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

// One row read, without the full check: a damaged copy kept by mistake is passed over by the
// restore, which checks every copy it uses.
std::optional<double> StoreBackups::ProgressIn(const Backup& backup) const {
    if (mProgressKey.empty()) return std::nullopt;
    SettingsDb db;
    if (!db.Open(backup.path, SettingsDb::Mode::Immutable).Ok()) return std::nullopt;
    const auto entry = db.ReadOne(mProgressKey);
    return entry ? ProgressOf(*entry) : std::nullopt;
}

// Works in two passes: the first finds the best recent copy, the second deletes by count. With
// launch copies 9, 8, 7, 6 and 5 where 5 is the best, 9, 8 and 7 stay by count, 6 goes and 5
// stays. Without a progress key the first pass does nothing and count alone decides.
void StoreBackups::Rotate(double nowSeconds) const {
    const std::vector<Backup> all = List();
    // The best copy of the last 30 days stays whatever its kind and age in copies.
    std::optional<size_t> best;
    // Below every valid progress, so a copy with progress 0 can still become the best.
    double bestProgress = -1;
    for (size_t i = 0; i < all.size() && !mProgressKey.empty(); ++i) {
        // st_mtime is in Unix seconds like nowSeconds, whereas the clock of std::filesystem file
        // times may have another epoch.
        struct stat info {};
        if (stat(all[i].path.c_str(), &info) != 0) continue;
        if (nowSeconds - double(info.st_mtime) > kBestWindowSeconds) continue;
        const auto progress = ProgressIn(all[i]);
        if (progress && *progress > bestProgress) {  // newest first: a tie keeps the newer copy
            bestProgress = *progress;
            best = i;
        }
    }
    int kept[3] = {0, 0, 0};
    for (size_t i = 0; i < all.size(); ++i) {
        // The counter goes up before the best copy is tested, so a best copy among the newest
        // three of its kind takes one of those places and adds no fourth.
        if (++kept[int(all[i].kind)] <= kKeepPerKind || best == i) continue;
        std::error_code ec;
        std::filesystem::remove(all[i].path, ec);
    }
}

// Each step runs only if the one before it succeeded, so the error is that of the first failure.
// Rows are emptied on failure, and the names in skipped are dropped.
bool StoreBackups::ReadGood(const Backup& backup, std::vector<StoredEntry>& rows, std::string& error) {
    SettingsDb db;
    std::vector<std::string> skipped;
    rows.clear();
    SettingsDb::Result result = db.Open(backup.path, SettingsDb::Mode::Immutable);
    if (result.Ok()) result = db.CheckIntegrity();
    if (result.Ok()) result = db.ReadAll(rows, skipped);
    if (result.Ok()) return true;
    rows.clear();
    error = result.error;
    return false;
}

std::optional<StoreBackups::Backup> StoreBackups::NewestGood(std::vector<StoredEntry>& rows,
                                                             std::vector<std::string>& skipped) const {
    for (const Backup& b : List()) {
        SettingsDb db;
        // Cleared for each copy, so rows read from one that then failed do not mix with those of
        // the next.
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
    // copy_file refuses a target that already exists, so a leftover from an earlier attempt has to
    // go first.
    std::filesystem::remove(partial, ec);
    std::filesystem::copy_file(backup.path, partial, ec);
    if (!ec) std::filesystem::rename(partial, mStore, ec);
    if (ec) {
        // Taken before the clean-up below, which reuses ec and would overwrite the reason.
        error = ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace engine
