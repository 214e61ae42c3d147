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
// launch) and "<store>.backup-<n>-day-<YYYYMMDD>" (one per UTC day), the last three of each kind.
// `n` grows with every copy, so the highest is the newest whatever the clock says. Each copy is a
// self-contained file that can be read and restored on its own.
class StoreBackups {
public:
    static constexpr int kKeepPerKind = 3;

    struct Backup {
        std::filesystem::path path;
        int64_t number = 0;
        bool daily = false;
        std::string day;  // YYYYMMDD for a daily copy
    };

    explicit StoreBackups(std::filesystem::path storeFile) : mStore(std::move(storeFile)) {}

    // Every backup, newest first.
    std::vector<Backup> List() const;
    // Copies the open, checked `db`: a launch copy, and a day copy when `utcDay` has none yet; then
    // drops all but the newest three of each kind. Failures are logged; the store is not affected.
    void Take(SettingsDb& db, std::string_view utcDay) const;
    // The newest backup that opens and passes the integrity check, with its rows.
    std::optional<Backup> NewestGood(std::vector<StoredEntry>& rows, std::vector<std::string>& skipped) const;
    // Puts a byte copy of `backup` in the store's place (through a temporary file and a rename, so a
    // crash leaves either no store or the whole copy). The store's place must be free.
    bool Restore(const Backup& backup, std::string& error) const;

    // The UTC day of `unixSeconds` as YYYYMMDD.
    static std::string DayOf(double unixSeconds);

private:
    std::filesystem::path mStore;
};

}  // namespace engine
