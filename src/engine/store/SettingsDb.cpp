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

bool DecodeRow(sqlite3_stmt* row, StoredEntry& out, std::string& why) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    out.key.assign(key ? key : "", size_t(sqlite3_column_bytes(row, 0)));
    const int valueType = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
        case settings_sql::kTypeInt: {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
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
            if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
                out.floatValue = float(sqlite3_column_double(row, 2));
                return true;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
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

// An empty view may carry a null pointer, which SQLite would store as NULL rather than "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", int(text.size()), SQLITE_STATIC);
}

}  // namespace

SettingsDb::~SettingsDb() {
    Close();
}

void SettingsDb::Close() {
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

SettingsDb::Result SettingsDb::Fail(int code, std::string_view what) {
    const char* message = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(code);
    mError = fmt::format("{}: {} (code {})", what, message, code);
    Result result{Classify(code), mError};
    Close();
    return result;
}

bool SettingsDb::Check(int code, std::string_view what) {
    if (code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW) return true;
    mError = fmt::format("{}: {} (code {})", what, sqlite3_errmsg(mDb), code);
    return false;
}

SettingsDb::Result SettingsDb::Open(const std::filesystem::path& file, Mode mode) {
    Close();
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        mError = "a directory is in the way";
        return {Status::Unreadable, mError};
    }
    const int flags =
        mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file.c_str(), &mDb, flags, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "open");
    sqlite3_extended_result_codes(mDb, 1);
    sqlite3_busy_timeout(mDb, mBusyTimeoutMs);
    if (mode == Mode::ReadOnly) return {};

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

    if ((rc = sqlite3_exec(mDb, settings_sql::kSynchronous, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Fail(rc, "set synchronous");
    if ((rc = sqlite3_exec(mDb, settings_sql::kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Fail(rc, "create the settings table");
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {settings_sql::kUpsert, &mUpsert},       {settings_sql::kDeleteOne, &mDelete},
        {settings_sql::kDeleteAll, &mDeleteAll}, {settings_sql::kBegin, &mBegin},
        {settings_sql::kCommit, &mCommit},       {settings_sql::kRollback, &mRollback}};
    for (const auto& [sql, out] : statements)
        if ((rc = sqlite3_prepare_v3(mDb, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr)) != SQLITE_OK)
            return Fail(rc, sql);
    return {};
}

SettingsDb::Result SettingsDb::ReadAll(std::vector<StoredEntry>& rows, std::vector<std::string>& skipped) {
    rows.clear();
    if (!mDb) return {Status::Unavailable, "not open"};
    // A database without the table (a new empty file opened read-only) holds no settings.
    sqlite3_stmt* probe = nullptr;
    int rc = sqlite3_prepare_v2(mDb, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'",
                                -1, &probe, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) return Fail(rc, "read the schema");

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
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return Fail(rc, "read the settings");
    return {};
}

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
    if (sqlite3_get_autocommit(mDb) == 0) Run(mRollback, "rollback");
}
bool SettingsDb::DeleteAllRows() {
    return Run(mDeleteAll, "delete all");
}

bool SettingsDb::Delete(std::string_view key) {
    BindText(mDelete, 1, key);
    return Run(mDelete, "delete");
}

bool SettingsDb::UpsertInt(std::string_view key, int32_t value) {
    BindText(mUpsert, 1, key);
    sqlite3_bind_int(mUpsert, 2, settings_sql::kTypeInt);
    sqlite3_bind_int(mUpsert, 3, value);
    return Run(mUpsert, "write");
}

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
    BindText(mUpsert, 3, value);
    return Run(mUpsert, "write");
}

}  // namespace engine
