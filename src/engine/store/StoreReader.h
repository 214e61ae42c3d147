#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SettingsDb.h"

namespace engine {

// Reads every row of the store `file` and checks it without changing anything in its folder: no
// "-wal" or "-shm" is made, nothing is replayed or moved. Without a "-wal" file the store is read in
// place as immutable; with one (its commits live there) the store and its "-wal" are copied to a
// temporary folder and the copy is read. Unavailable when the copy cannot be made (a full disk).
SettingsDb::Result ReadStoreWithoutWriting(const std::filesystem::path& file, std::vector<StoredEntry>& rows,
                                           std::vector<std::string>& skipped);

}  // namespace engine
