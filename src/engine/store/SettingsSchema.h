#pragma once

namespace engine::settings_sql {

// The stored-settings table: one row per key, `type` 0 int, 1 float, 2 text. A float that is NaN is
// kept as the text "NaN" (SQLite turns a NaN real into NULL).
inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";
inline constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
inline constexpr const char* kSynchronous = "PRAGMA synchronous=NORMAL";
// A log left longer by a checkpoint that could not finish is cut back to this at the next one.
inline constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=65536";
inline constexpr const char* kSelectAll = "SELECT key, type, value FROM settings ORDER BY key";
inline constexpr const char* kSelectOne = "SELECT key, type, value FROM settings WHERE key = ?1";
inline constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
inline constexpr const char* kDeleteOne = "DELETE FROM settings WHERE key = ?1";
inline constexpr const char* kDeleteAll = "DELETE FROM settings";
inline constexpr const char* kBegin = "BEGIN IMMEDIATE";
inline constexpr const char* kCommit = "COMMIT";
inline constexpr const char* kRollback = "ROLLBACK";

inline constexpr int kTypeInt = 0;
inline constexpr int kTypeFloat = 1;
inline constexpr int kTypeText = 2;

}  // namespace engine::settings_sql
