/*
 * Wraps one SQLite connection that stores typed settings as rows of key, type and value. Open sets
 * up the connection and, for writing, prepares the statements that the write methods later bind
 * and run through Run. Failures take one of two ways: Fail records the error, closes the
 * connection and returns a status, while Check records it and leaves the connection open so that
 * the caller can still roll back. Both keep the message and code that the LastFailure queries
 * read. DecodeRow is the counterpart of the Upsert methods, and the two must agree on how each
 * type is stored.
 */
#include "engine/store/SettingsDb.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/SettingsSchema.h"

namespace engine {
namespace {

// A file that SQLite reads but finds is not (or no longer) a settings database, versus a good file
// that cannot be used right now and must be left alone.
SettingsDb::Status Classify(int code) {
    // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT. Codes not listed fall to Unavailable, the cautious
    // answer, because it tells the caller to leave the file alone.
    switch (code & 0xff) {
        case SQLITE_ERROR:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
        case SQLITE_RANGE:
        case SQLITE_EMPTY:
            return SettingsDb::Status::Unreadable;
        default:
            return SettingsDb::Status::Unavailable;
    }
}

// The key is filled in before any check, so a rejected row can still be named in the report. Only
// the value field that belongs to the row's type is set.
bool DecodeRow(sqlite3_stmt* row, StoredEntry& out, std::string& why) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    out.key.assign(key ? key : "", size_t(sqlite3_column_bytes(row, 0)));
    // Read before any sqlite3_column_text call on this column, since that call may convert the
    // value and its type is then undefined.
    const int valueType = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
        case settings_sql::kTypeInt: {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            // The range is checked on the 64-bit value, so 2147483648 is refused instead of
            // wrapping to a negative number.
            if (valueType != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
                v > std::numeric_limits<int32_t>::max()) {
                why = "not a 32-bit int";
                return false;
            }
            out.type = EntryType::Int;
            out.intValue = int32_t(v);
            return true;
        }
        case settings_sql::kTypeFloat: {
            out.type = EntryType::Float;
            // A whole number held as an SQLite integer is accepted too: 3 reads as 3.0.
            if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
                out.floatValue = float(sqlite3_column_double(row, 2));
                return true;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            // SQLite turns a bound NaN into NULL, so UpsertFloat writes NaN as this text.
            if (valueType == SQLITE_TEXT && text && std::string_view(text) == "NaN") {
                out.floatValue = std::numeric_limits<float>::quiet_NaN();
                return true;
            }
            why = "not a float";
            return false;
        }
        case settings_sql::kTypeText: {
            if (valueType != SQLITE_TEXT) {
                why = "not a text";
                return false;
            }
            out.type = EntryType::Text;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            out.text.assign(text ? text : "", size_t(sqlite3_column_bytes(row, 2)));
            return true;
        }
        default:
            why = "unknown entry type";
            return false;
    }
}

// A file URI for SQLite: the characters that URIs give a meaning to are percent-encoded.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        // Works byte by byte: blanks and control characters are below 0x21, and the bytes of
        // non-ASCII UTF-8 characters are above 0x7f. "a b?" becomes "a%20b%3F", while "/" stays as
        // it is. The unsigned type matters, as a signed char would make the high bytes negative.
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f)
            uri += fmt::format("%{:02X}", c);
        else
            uri += char(c);
    }
    uri += '?';
    uri += query;
    return uri;
}

// False means "no table" only when `rc` is SQLITE_OK afterwards; otherwise the schema could not be
// read. SQLite opens files lazily, so a file that is not a database may first show itself here.
bool HasSettingsTable(sqlite3* db, int& rc) {
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1,
                            &probe, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    const bool found = rc == SQLITE_ROW;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    return found;
}

// An empty view may carry a null pointer, which SQLite would store as NULL rather than "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite does not copy the text, so it must stay alive until the statement
    // has been stepped.
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", int(text.size()), SQLITE_STATIC);
}

}  // namespace

SettingsDb::~SettingsDb() {
    Close();
}

void SettingsDb::Close() {
    // Statements go first, because sqlite3_close refuses with SQLITE_BUSY while one is left.
    // Finalizing a null pointer does nothing, so this also works after an Open that stopped
    // halfway.
    for (sqlite3_stmt** s : {&mUpsert, &mDelete, &mDeleteAll, &mBegin, &mCommit, &mRollback}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (mDb) {
        if (sqlite3_close(mDb) != SQLITE_OK)
            Log::Error("SettingsStore: closing the database: {}", sqlite3_errmsg(mDb));
        mDb = nullptr;
    }
}

// The message is fetched before Close, as it belongs to the connection. Callers must finalize
// their own local statements before coming here, or the close fails.
SettingsDb::Result SettingsDb::Fail(int code, std::string_view what) {
    const char* message = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(code);
    mError = fmt::format("{}: {} (code {})", what, message, code);
    mErrorCode = code;
    Result result{Classify(code), mError};
    Close();
    return result;
}

// A success leaves the recorded error as it was, so LastError is meaningful only after a call that
// failed.
bool SettingsDb::Check(int code, std::string_view what) {
    if (code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW) return true;
    mError = fmt::format("{}: {} (code {})", what, sqlite3_errmsg(mDb), code);
    mErrorCode = code;
    return false;
}

void SettingsDb::SetLastError(std::string error, int code) {
    mError = std::move(error);
    mErrorCode = code;
}

bool SettingsDb::LastFailureIsDiskFull() const {
    return (mErrorCode & 0xff) == SQLITE_FULL;
}

bool SettingsDb::LastFailureIsIo() const {
    // SQLITE_IOERR_WRITE is 778, for example, and its low byte is 10, SQLITE_IOERR.
    return (mErrorCode & 0xff) == SQLITE_IOERR;
}

void SettingsDb::Checkpoint() {
    if (!mDb) return;
    // The result is dropped and the recorded error is not touched, so an earlier failure can still
    // be queried.
    sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool SettingsDb::LastFailureIsDamage() const {
    return (mErrorCode & 0xff) == SQLITE_CORRUPT || (mErrorCode & 0xff) == SQLITE_NOTADB;
}

SettingsDb::Result SettingsDb::Open(const std::filesystem::path& file, Mode mode, bool expectTable) {
    Close();
    // Some failures below have no SQLite code; without this they would keep the code of an earlier
    // failure.
    mErrorCode = 0;
    std::error_code ec;
    // SQLite would report a directory as a file it cannot open, which Classify takes for
    // Unavailable.
    if (std::filesystem::is_directory(file, ec)) {
        mError = "a directory is in the way";
        return {Status::Unreadable, mError};
    }
    int rc = SQLITE_OK;
    switch (mode) {
        case Mode::ReadWrite:
            rc = sqlite3_open_v2(file.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            break;
        case Mode::ReadOnly:
            rc = sqlite3_open_v2(file.c_str(), &mDb, SQLITE_OPEN_READONLY, nullptr);
            break;
        case Mode::Immutable:
            rc = sqlite3_open_v2(FileUri(file, "immutable=1").c_str(), &mDb,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            break;
    }
    // SQLite usually hands back a handle even when opening fails; Fail takes the message from it
    // and closes it.
    if (rc != SQLITE_OK) return Fail(rc, "open");
    sqlite3_extended_result_codes(mDb, 1);
    // Set before the first statement runs, since that one can already meet a lock. A later
    // SetBusyTimeout takes effect at the next Open.
    sqlite3_busy_timeout(mDb, mBusyTimeoutMs);
    // The reading modes end here with no write statements prepared, so the write methods need
    // ReadWrite.
    if (mode != Mode::ReadWrite) return {};
    // SQLite falls back to reading when it may not write; the store must not pretend to save then.
    if (sqlite3_db_readonly(mDb, "main") == 1) {
        mError = "the file or its folder is read-only";
        mErrorCode = SQLITE_READONLY;
        Close();
        return {Status::Unavailable, mError};
    }
    // Must come before the table is created below, which would hide that it was lost.
    if (expectTable) {
        const bool found = HasSettingsTable(mDb, rc);
        if (rc != SQLITE_OK) return Fail(rc, "read the schema");
        if (!found) {
            mError = "the file holds no settings table";
            Close();
            return {Status::Unreadable, mError};
        }
    }

    sqlite3_stmt* journal = nullptr;
    rc = sqlite3_prepare_v2(mDb, settings_sql::kJournalMode, -1, &journal, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(journal);
    if (rc != SQLITE_ROW) {
        sqlite3_finalize(journal);
        return Fail(rc, "set the journal mode");
    }
    const auto* journalMode = reinterpret_cast<const char*>(sqlite3_column_text(journal, 0));
    if (!journalMode || std::string_view(journalMode) != "wal")
        Log::Warn("SettingsStore: {} runs in journal mode {} instead of wal", file.string(),
                  journalMode ? journalMode : "?");
    sqlite3_finalize(journal);

    // The flag is read once here, so changing it does not affect a connection that is already
    // open.
    if ((rc = sqlite3_exec(mDb, sSyncToDisk ? settings_sql::kSynchronous : "PRAGMA synchronous=OFF", nullptr,
                           nullptr, nullptr)) != SQLITE_OK)
        return Fail(rc, "set synchronous");
    if ((rc = sqlite3_exec(mDb, settings_sql::kJournalSizeLimit, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Fail(rc, "set the journal size limit");
    if ((rc = sqlite3_exec(mDb, settings_sql::kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Fail(rc, "create the settings table");
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {settings_sql::kUpsert, &mUpsert},       {settings_sql::kDeleteOne, &mDelete},
        {settings_sql::kDeleteAll, &mDeleteAll}, {settings_sql::kBegin, &mBegin},
        {settings_sql::kCommit, &mCommit},       {settings_sql::kRollback, &mRollback}};
    // Prepared last, because SQLite rejects a statement on a table that does not exist yet. If one
    // fails, Fail closes the connection and frees those already made.
    for (const auto& [sql, out] : statements)
        if ((rc = sqlite3_prepare_v3(mDb, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr)) != SQLITE_OK)
            return Fail(rc, sql);
    return {};
}

// `rows` is cleared but `skipped` is appended to. After a failure partway, `rows` may hold the
// entries read so far, so check the result before using them.
SettingsDb::Result SettingsDb::ReadAll(std::vector<StoredEntry>& rows, std::vector<std::string>& skipped) {
    rows.clear();
    if (!mDb) return {Status::Unavailable, "not open"};
    // A database without the table (a new empty file opened read-only) holds no settings.
    int rc = SQLITE_OK;
    const bool hasTable = HasSettingsTable(mDb, rc);
    if (rc != SQLITE_OK) return Fail(rc, "read the schema");
    if (!hasTable) return {};

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(mDb, settings_sql::kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "read the settings");
    StoredEntry entry;
    std::string why;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (DecodeRow(select, entry, why))
            rows.push_back(entry);
        else
            skipped.push_back(fmt::format("{}: {}", entry.key, why));
    }
    // Finalized before the result is checked, because Fail closes the connection.
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return Fail(rc, "read the settings");
    return {};
}

// Failures here are not recorded in LastError, and the connection stays open.
std::optional<StoredEntry> SettingsDb::ReadOne(std::string_view key) {
    if (!mDb) return std::nullopt;
    int rc = SQLITE_OK;
    if (!HasSettingsTable(mDb, rc)) return std::nullopt;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(mDb, settings_sql::kSelectOne, -1, &select, nullptr) != SQLITE_OK)
        return std::nullopt;
    BindText(select, 1, key);
    std::optional<StoredEntry> out;
    StoredEntry entry;
    std::string why;
    if (sqlite3_step(select) == SQLITE_ROW && DecodeRow(select, entry, why)) out = std::move(entry);
    sqlite3_finalize(select);
    return out;
}

// A damaged file also closes the connection, so later reads report "not open".
SettingsDb::Result SettingsDb::CheckIntegrity() {
    if (!mDb) return {Status::Unavailable, "not open"};
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(mDb, "PRAGMA integrity_check(1)", -1, &check, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "check the file");
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        // Copied because the text belongs to the statement and is gone once that is finalized.
        verdict = text ? text : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return Fail(rc, "check the file");
    if (verdict == "ok") return {};
    mError = "damaged: " + verdict;
    mErrorCode = SQLITE_CORRUPT;
    Close();
    return {Status::Unreadable, mError};
}

bool SettingsDb::CopyTo(const std::filesystem::path& target) {
    if (!mDb) return false;
    sqlite3_stmt* vacuum = nullptr;
    int rc = sqlite3_prepare_v2(mDb, "VACUUM INTO ?1", -1, &vacuum, nullptr);
    if (rc == SQLITE_OK) {
        const std::string path = target.string();
        // `path` goes out of scope before the statement is finalized, so SQLite takes its own
        // copy.
        sqlite3_bind_text(vacuum, 1, path.c_str(), int(path.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(vacuum);
    }
    sqlite3_finalize(vacuum);
    return Check(rc, "copy");
}

// The reset lets the statement be bound and run again; binding one that is still active is
// refused. It happens on failure too, and the code reported is the one from the step.
bool SettingsDb::Run(sqlite3_stmt* statement, std::string_view what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return Check(rc, what);
}

bool SettingsDb::Begin() {
    return Run(mBegin, "begin");
}
bool SettingsDb::Commit() {
    return Run(mCommit, "commit");
}
void SettingsDb::Rollback() {
    // SQLite ends the transaction by itself on some errors, such as a full disk. A rollback would
    // then fail and replace the recorded error, so it runs only while a transaction is open. The
    // connection must be open.
    if (sqlite3_get_autocommit(mDb) == 0) Run(mRollback, "rollback");
}
bool SettingsDb::DeleteAllRows() {
    return Run(mDeleteAll, "delete all");
}

bool SettingsDb::Delete(std::string_view key) {
    BindText(mDelete, 1, key);
    return Run(mDelete, "delete");
}

// Parameters 1, 2 and 3 are key, type and value, as in the columns DecodeRow reads. Bindings
// survive a reset, so all three are set on every call.
bool SettingsDb::UpsertInt(std::string_view key, int32_t value) {
    BindText(mUpsert, 1, key);
    sqlite3_bind_int(mUpsert, 2, settings_sql::kTypeInt);
    sqlite3_bind_int(mUpsert, 3, value);
    return Run(mUpsert, "write");
}

// Widening a float to double is exact, so DecodeRow gets the same value back when it narrows it.
bool SettingsDb::UpsertFloat(std::string_view key, float value) {
    BindText(mUpsert, 1, key);
    sqlite3_bind_int(mUpsert, 2, settings_sql::kTypeFloat);
    if (std::isnan(value))
        sqlite3_bind_text(mUpsert, 3, "NaN", 3, SQLITE_STATIC);
    else
        sqlite3_bind_double(mUpsert, 3, double(value));
    return Run(mUpsert, "write");
}

bool SettingsDb::UpsertText(std::string_view key, std::string_view value) {
    BindText(mUpsert, 1, key);
    sqlite3_bind_int(mUpsert, 2, settings_sql::kTypeText);
    // An empty value must go in as "" here: DecodeRow would refuse a NULL as "not a text".
    BindText(mUpsert, 3, value);
    return Run(mUpsert, "write");
}

}  // namespace engine
