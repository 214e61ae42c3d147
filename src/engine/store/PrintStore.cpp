/*
 * Prints the stored settings of a data folder to a stream, one line per entry, through a reader
 * that does not write to the store. Log messages carry the problems, while the return value
 * separates nothing to print, a failed read (1) and success (0).
 */
#include <ostream>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreReader.h"

namespace engine {

int PrintStore(const std::filesystem::path& dataDir, std::ostream& out) {
    const auto file = dataDir / SettingsStore::kFileName;
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDir, ec)) {
        Log::Error("SettingsStore: {} is not a folder; there are no stored settings to print",
                   dataDir.string());
        return kPrintStoreNothing;
    }
    // Tested before reading, so that a missing store gives kPrintStoreNothing and not the 1 of a
    // failed read.
    if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found) {
        Log::Error("SettingsStore: {} holds no stored settings (no {})", dataDir.string(),
                   SettingsStore::kFileName);
        return kPrintStoreNothing;
    }
    std::vector<StoredEntry> rows;
    std::vector<std::string> skipped;
    const SettingsDb::Result result = ReadStoreWithoutWriting(file, rows, skipped);
    if (!result.Ok()) {
        Log::Error("SettingsStore: cannot read the stored settings {}: {}", file.string(), result.error);
        return 1;
    }
    // Skipped entries go to the log, not to `out`, and do not change the result of 0.
    for (const auto& why : skipped)
        Log::Warn("SettingsStore: skipping the stored entry {}", why);
    for (const StoredEntry& row : rows)
        out << row.Line() << '\n';
    out.flush();
    return 0;
}

}  // namespace engine
