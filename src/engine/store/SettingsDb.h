#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SettingsEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One SQLite connection to a settings file with its prepared statements. Only the store uses it.
class SettingsDb {
public:
    // Whether commits wait for the disk. A simulation's throw-away store turns it off: its saves
    // still go through every step, without the thousands of syncs a month of play would wait for.
    static inline bool sSyncToDisk = true;

    // Immutable reads a file that nothing may change while it is open, creating no "-wal" or
    // "-shm" beside it (for read-only folders and for printing); it must not be used while a
    // "-wal" file exists, whose commits it would silently leave out.
    enum class Mode { ReadWrite, ReadOnly, Immutable };
    // Unreadable: the file is not a settings database (garbage, another kind of file, a directory,
    // a damaged database). Unavailable: the file may be fine but cannot be used now (locked, no
    // permission, disk full, I/O error); it must then be left exactly as it is.
    enum class Status { Ok, Unreadable, Unavailable };
    struct Result {
        Status status = Status::Ok;
        std::string error;
        bool Ok() const { return status == Status::Ok; }
    };

    SettingsDb() = default;
    ~SettingsDb();
    SettingsDb(const SettingsDb&) = delete;
    SettingsDb& operator=(const SettingsDb&) = delete;

    // How long a call waits for another connection's lock before giving up.
    void SetBusyTimeout(int milliseconds) { mBusyTimeoutMs = milliseconds; }

    // ReadWrite creates the file and its table when missing and sets WAL and synchronous=NORMAL.
    // With `expectTable` (the file existed before) a file without the settings table is Unreadable:
    // the store always makes the table with the file, so such a file lost it. A file that SQLite
    // could only open read-only is Unavailable.
    Result Open(const std::filesystem::path& file, Mode mode, bool expectTable = false);
    void Close();
    bool IsOpen() const { return mDb != nullptr; }

    // Every well-formed row, sorted by key. A row of an unknown type or with a value that does not
    // fit its type is left in the file untouched and reported in `skipped` ("key: why").
    Result ReadAll(std::vector<StoredEntry>& rows, std::vector<std::string>& skipped);

    // The row of `key` when it is there and well-formed; nullopt otherwise (also on a read error).
    std::optional<StoredEntry> ReadOne(std::string_view key);

    // PRAGMA integrity_check (quick_check misses damaged key order): Unreadable with the first
    // problem SQLite names when the file is damaged.
    Result CheckIntegrity();
    // Writes a self-contained copy (rollback journal, no "-wal") of the open database to `target`,
    // which must not exist.
    bool CopyTo(const std::filesystem::path& target);

    // The write statements, for use inside Begin() ... Commit().
    bool Begin();
    bool Commit();
    void Rollback();
    bool DeleteAllRows();
    bool Delete(std::string_view key);
    bool UpsertInt(std::string_view key, int32_t value);
    bool UpsertFloat(std::string_view key, float value);
    bool UpsertText(std::string_view key, std::string_view value);

    // The message of the last failed call.
    const std::string& LastError() const { return mError; }
    // True when the last failed call found the file damaged (SQLITE_CORRUPT, SQLITE_NOTADB).
    bool LastFailureIsDamage() const;
    // True when it ran out of space (SQLITE_FULL) / failed to read or write (SQLITE_IOERR).
    bool LastFailureIsDiskFull() const;
    bool LastFailureIsIo() const;
    int LastErrorCode() const { return mErrorCode; }
    // Keeps a failure's message and code across a rollback, which may fail on its own.
    void SetLastError(std::string error, int code);

    // Folds the write-ahead log into the file and truncates it (no reader holds it back here).
    // Failures are harmless: the log is folded at the next try or when the file closes.
    void Checkpoint();

private:
    Result Fail(int code, std::string_view what);
    bool Check(int code, std::string_view what);
    bool Run(sqlite3_stmt* statement, std::string_view what);

    sqlite3* mDb = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    sqlite3_stmt* mDeleteAll = nullptr;
    sqlite3_stmt* mBegin = nullptr;
    sqlite3_stmt* mCommit = nullptr;
    sqlite3_stmt* mRollback = nullptr;
    std::string mError;
    int mErrorCode = 0;
    int mBusyTimeoutMs = 2000;
};

}  // namespace engine
