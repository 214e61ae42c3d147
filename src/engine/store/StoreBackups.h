#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SettingsDb.h"

namespace engine {

// Rolling copies of the last good saves beside the store: "<store>.backup-<n>-launch" (one per
// launch), "<store>.backup-<n>-day-<YYYYMMDD>" (one per UTC day) and "<store>.backup-<n>-play" (one
// per ten minutes of play), the last three of each kind. Besides those, the copy of the last 30 days
// (by file time) holding the largest valid progress value (a non-negative finite number under the
// progress key, the lifetime cash total in this game) is kept, so a run of sessions that lost
// progress cannot rotate the best save away. `n` grows with every copy, so the highest is the newest
// whatever the clock says. Each copy is a self-contained file that can be read and restored on its
// own.
class StoreBackups {
public:
    static constexpr int kKeepPerKind = 3;
    static constexpr double kBestWindowSeconds = 30.0 * 86400.0;

    enum class Kind { Launch, Day, Play };

    struct Backup {
        std::filesystem::path path;
        int64_t number = 0;
        Kind kind = Kind::Launch;
        std::string day;  // YYYYMMDD for a day copy
    };

    explicit StoreBackups(std::filesystem::path storeFile, std::string progressKey = {})
        : mStore(std::move(storeFile)), mProgressKey(std::move(progressKey)) {}

    // Every backup, newest first.
    std::vector<Backup> List() const;
    // Copies the open, checked `db`: for a launch, a launch copy and a day copy when `utcDay` has
    // none yet; for play, a play copy. Then rotates (see above). Failures are logged; the store is
    // not affected. False when a copy could not be written.
    bool Take(SettingsDb& db, Kind kind, std::string_view utcDay, double nowSeconds) const;
    // The newest backup that opens and passes the integrity check, with its rows.
    std::optional<Backup> NewestGood(std::vector<StoredEntry>& rows, std::vector<std::string>& skipped) const;
    // Opens `backup`, checks it and reads its rows; false (with the reason) when it cannot be used.
    static bool ReadGood(const Backup& backup, std::vector<StoredEntry>& rows, std::string& error);
    // Puts a byte copy of `backup` in the store's place (through a temporary file and a rename, so a
    // crash leaves either no store or the whole copy). The store's place must be free.
    bool Restore(const Backup& backup, std::string& error) const;

    // The UTC day of `unixSeconds` as YYYYMMDD.
    static std::string DayOf(double unixSeconds);
    // The value of a progress entry: a number text that is finite and not negative; else nullopt.
    static std::optional<double> ProgressOf(const StoredEntry& entry);

private:
    void Rotate(double nowSeconds) const;
    std::optional<double> ProgressIn(const Backup& backup) const;

    std::filesystem::path mStore;
    std::string mProgressKey;
};

}  // namespace engine
