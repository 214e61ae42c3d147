/*
 * Loads and checks a store while leaving its folder as it was. ReadStoreWithoutWriting picks
 * between reading in place and reading a temporary copy, and both ways end in ReadChecked.
 * TempFolder owns the copy's folder for the length of the call.
 */
#include "engine/store/StoreReader.h"

#include <fmt/format.h>
#include <stdlib.h>

namespace engine {
namespace {

// Each step runs only if the one before succeeded, so the result is that of the first failure.
SettingsDb::Result ReadChecked(const std::filesystem::path& file, SettingsDb::Mode mode,
                               std::vector<StoredEntry>& rows, std::vector<std::string>& skipped) {
    SettingsDb db;
    SettingsDb::Result result = db.Open(file, mode);
    if (result.Ok()) result = db.CheckIntegrity();
    if (result.Ok()) result = db.ReadAll(rows, skipped);
    return result;
}

// A private folder under the system's temporary folder, removed with this object.
class TempFolder {
public:
    TempFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "kestrel-store-XXXXXX").string();
        // mkdtemp replaces the X's in `pattern` itself and creates the folder. On failure mPath
        // stays empty, which callers must test.
        if (!ec && mkdtemp(pattern.data())) mPath = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
    }
    // Two objects with one path would each remove the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

}  // namespace

SettingsDb::Result ReadStoreWithoutWriting(const std::filesystem::path& file, std::vector<StoredEntry>& rows,
                                           std::vector<std::string>& skipped) {
    rows.clear();
    const std::filesystem::path wal = file.string() + "-wal";
    std::error_code ec;
    if (!std::filesystem::exists(wal, ec))
        return ReadChecked(file, SettingsDb::Mode::Immutable, rows, skipped);

    // Outlives the database opened inside ReadChecked, so the folder goes only after that object
    // is destroyed.
    TempFolder temp;
    if (temp.Path().empty())
        return {SettingsDb::Status::Unavailable, "no temporary folder to copy the save into"};
    const auto copy = temp.Path() / file.filename();
    std::filesystem::copy_file(file, copy, ec);
    // The copy keeps the name pairing of store and "-wal", so the commits held there are found.
    if (!ec) std::filesystem::copy_file(wal, copy.string() + "-wal", ec);
    if (ec)
        return {SettingsDb::Status::Unavailable,
                fmt::format("cannot copy the save and its -wal to {} to read them: {}", temp.Path().string(),
                            ec.message())};
    // The copy is ours: it may replay its -wal and make its own -shm.
    return ReadChecked(copy, SettingsDb::Mode::ReadOnly, rows, skipped);
}

}  // namespace engine
