/*
 * Keeps settings in memory and moves them to and from one SQLite file. Open sorts the file into
 * usable, missing, unavailable or unreadable, and each outcome sets a SaveState that decides what
 * a later Flush may do. Setters and deletes only change an entry and queue it on mDirty; Flush
 * commits the queue in one transaction and clears it only after success. An entry's dirty flag and
 * its place on mDirty must change together, so that it is queued exactly once. A dirty entry
 * outranks the file's row for its key, in Load as well as in Reattach.
 */
#include "engine/store/SettingsStore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/DoubleText.h"
#include "engine/store/MoveAside.h"
#include "engine/store/StoreBackups.h"
#include "engine/store/StoreReader.h"

namespace engine {

SettingsStore& SettingsStore::Instance() {
    // Built at the first call and destroyed at program exit, where the destructor writes what is
    // still pending.
    static SettingsStore store;
    return store;
}

SettingsStore::~SettingsStore() {
    Close();
}

namespace {

// Looks at the path itself and does not follow a link, so a dangling link still counts as
// existing. A path that cannot be examined counts as absent.
bool PathExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}

}  // namespace

bool SettingsStore::Open(const std::filesystem::path& dataDir) {
    // Must run before mFile changes, so that pending changes go to the earlier file. Those that
    // could not be written stay dirty and then lie on top of the rows loaded below.
    Close();
    mFile = dataDir / kFileName;
    mRestoredFrom.clear();
    mSaveProblem.clear();
    mFailureReported = false;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        // Loading no rows drops the clean values of an earlier file, while unsaved writes stay
        // readable.
        Load({}, {});
        NotSaving(SaveState::NotSaved,
                  fmt::format("cannot create the data folder {}: {}", dataDir.string(), ec.message()));
        return false;
    }

    std::vector<StoredEntry> rows;
    std::vector<std::string> skipped;
    mDb.SetBusyTimeout(mBusyTimeoutMs);
    // A store without its table is new (a crash while it was being made) unless backups show that
    // it held a game: then it lost its contents.
    mBackupRows.reset();
    const bool haveBackups = !StoreBackups(mFile).List().empty();
    if (!PathExists(mFile) && haveBackups) {
        // The file is gone but a game was saved here (a crash between moving a damaged file aside
        // and copying its backup in, or a lost file): the newest good backup comes back, never a
        // fresh game that the backup rotation would then make permanent.
        const auto companions = MoveCompanionsAside(mFile);
        if (!companions) {
            NotSaving(
                SaveState::NotSaved,
                fmt::format("{} is missing and its old log files could not be moved aside", mFile.string()));
            return false;
        }
        return RestoreNewestBackup(fmt::format("{} is missing", mFile.string()));
    }
    const bool expectTable = PathExists(mFile) && haveBackups;
    // Each step runs only if the one before succeeded, so result keeps the first failure. Memory
    // is not touched until all three have passed.
    SettingsDb::Result result = mDb.Open(mFile, SettingsDb::Mode::ReadWrite, expectTable);
    if (result.Ok()) result = mDb.CheckIntegrity();
    if (result.Ok()) result = mDb.ReadAll(rows, skipped);
    if (result.Ok()) {
        Load(rows, skipped);
        mState = SaveState::Saving;
        return true;
    }
    mDb.Close();
    // Only a file that cannot be used at present stays in its place. Every other failure means the
    // content is bad, and the file is moved aside to make room for a backup.
    if (result.status == SettingsDb::Status::Unavailable)
        return OpenWithoutWriting(DescribeFailure(result.error));
    return ReplaceUnreadable(result.error);
}

bool SettingsStore::TakeBackup(BackupKind kind) {
    // The state is tested before Flush, so a store in ReadOnly returns false here without trying
    // to reattach. A failed flush also stops the copy, which would otherwise lack the latest
    // values.
    if (mState != SaveState::Saving || !Flush() || !mDb.IsOpen()) return false;
    // The cached rows no longer match the set of backups once a copy is taken, so the next
    // BackupValuesOf reads them again.
    mBackupRows.reset();
    const double now = WallClock::NowSeconds();
    return StoreBackups(mFile, mProgressKey)
        .Take(mDb, kind == BackupKind::Launch ? StoreBackups::Kind::Launch : StoreBackups::Kind::Play,
              StoreBackups::DayOf(now), now);
}

std::vector<SettingsStore::BackupValue> SettingsStore::BackupValuesOf(std::string_view key) {
    // An engaged but empty cache also counts as read, so having no backups does not cause a new
    // listing at each call. Backups that fail ReadGood are left out.
    if (!mBackupRows) {
        mBackupRows.emplace();
        if (!mFile.empty())
            for (const auto& backup : StoreBackups(mFile).List()) {
                BackupRows read;
                std::string error;
                if (!StoreBackups::ReadGood(backup, read.rows, error)) continue;
                read.source = backup.path.filename().string();
                mBackupRows->push_back(std::move(read));
            }
    }
    std::vector<BackupValue> out;
    for (const BackupRows& backup : *mBackupRows) {
        // The binary search relies on the rows being sorted by key. With rows a and c and the key
        // b it stops at c, the comparison below fails, and this backup adds nothing.
        const auto it = std::lower_bound(backup.rows.begin(), backup.rows.end(), key,
                                         [](const StoredEntry& e, std::string_view k) { return e.key < k; });
        if (it != backup.rows.end() && it->key == key) out.push_back({backup.source, *it});
    }
    return out;
}

// Setting mFailureReported here keeps Flush from logging the same trouble again, and makes the
// first flush that succeeds in writing log the recovery.
void SettingsStore::NotSaving(SaveState state, std::string problem) {
    mState = state;
    mSaveProblem = std::move(problem);
    mFailureReported = true;
    Log::Error("SettingsStore: progress is not being saved: {}", mSaveProblem);
}

// The file may be sound but cannot be written now: it is read without touching its folder, and the
// game plays on in memory.
bool SettingsStore::OpenWithoutWriting(const std::string& reason) {
    std::vector<StoredEntry> rows;
    std::vector<std::string> skipped;
    const SettingsDb::Result read = ReadStoreWithoutWriting(mFile, rows, skipped);
    if (read.Ok()) {
        Load(rows, skipped);
        Log::Error("SettingsStore: cannot use {} ({}); {} settings read from it", mFile.string(), reason,
                   rows.size());
        // ReadOnly rather than NotSaved, because memory now holds what the file holds: a later
        // Reattach can write the whole state over it without losing anything.
        NotSaving(SaveState::ReadOnly,
                  fmt::format("{} cannot be written ({}); it will be written whole as soon as it can be",
                              mFile.string(), reason));
        return false;
    }
    if (read.status == SettingsDb::Status::Unreadable) {
        // Damaged and not writable: play on the newest good backup until the file can be replaced.
        const auto backup = StoreBackups(mFile).NewestGood(rows, skipped);
        Load(rows, skipped);
        if (backup) mRestoredFrom = backup->path.filename().string();
        Log::Error("SettingsStore: cannot use {} ({}) and it is damaged ({}); {}", mFile.string(), reason,
                   read.error,
                   backup ? fmt::format("playing on the backup {}", mRestoredFrom) : "starting on defaults");
        NotSaving(SaveState::ReadOnly, fmt::format("{} cannot be written ({})", mFile.string(), reason));
        return false;
    }
    Load({}, {});
    Log::Error(
        "SettingsStore: cannot use {} ({}) and cannot read it without writing beside it ({}); "
        "starting on defaults and leaving the save as it is",
        mFile.string(), reason, read.error);
    // The content of the save is unknown, so the state must not be ReadOnly: a later flush would
    // then write defaults over a save that may be sound.
    NotSaving(SaveState::NotSaved,
              fmt::format("the save {} could not be read ({})", mFile.string(), read.error));
    return false;
}

bool SettingsStore::ReplaceUnreadable(const std::string& reason) {
    const StoreBackups backups(mFile);
    std::vector<StoredEntry> rows;
    std::vector<std::string> skipped;
    const auto aside = MoveAside(mFile);
    if (!aside) {
        // The backup is used in memory only, since the unreadable file still occupies its place.
        // NotSaved below keeps flushes away from that file for the rest of the run.
        const auto backup = backups.NewestGood(rows, skipped);
        Load(rows, skipped);
        if (backup) mRestoredFrom = backup->path.filename().string();
        Log::Error("SettingsStore: {} is unreadable ({}) and could not be moved aside; {}", mFile.string(),
                   reason,
                   backup ? fmt::format("playing on the backup {}", mRestoredFrom) : "starting on defaults");
        NotSaving(SaveState::NotSaved,
                  fmt::format("{} is unreadable and could not be moved aside", mFile.string()));
        return false;
    }
    return RestoreNewestBackup(
        fmt::format("{} is unreadable ({}); moved it to {}", mFile.string(), reason, aside->string()));
}

// The store's place is free: the newest good backup is copied in and opened, else a new store.
bool SettingsStore::RestoreNewestBackup(const std::string& what) {
    const StoreBackups backups(mFile);
    std::vector<StoredEntry> rows;
    std::vector<std::string> skipped;
    // Only the newest good backup is tried. If copying or opening it fails, the store starts on
    // defaults and does not go on to an older one.
    if (const auto backup = backups.NewestGood(rows, skipped)) {
        std::string error;
        if (backups.Restore(*backup, error)) {
            // A good backup has the settings table, so the copy is opened with the table expected;
            // a copy without it is an error and not a new store.
            SettingsDb::Result result = mDb.Open(mFile, SettingsDb::Mode::ReadWrite, true);
            if (result.Ok()) result = mDb.ReadAll(rows, skipped);
            if (result.Ok()) {
                mRestoredFrom = backup->path.filename().string();
                Log::Error("SettingsStore: {} and restored the backup {}", what, mRestoredFrom);
                Load(rows, skipped);
                mState = SaveState::Saving;
                return true;
            }
            error = result.error;
            mDb.Close();
            // Clears the place again, since OpenFresh below opens the same path and would
            // otherwise meet the copy that just failed.
            MoveAside(mFile);
        }
        Log::Error("SettingsStore: cannot restore the backup {}: {}", backup->path.string(), error);
    }
    Log::Error("SettingsStore: {} and starting on defaults (no good backup)", what);
    // OpenFresh loads nothing when it fails, so the clean values of an earlier file have to be
    // dropped before it runs.
    Load({}, {});
    return OpenFresh();
}

bool SettingsStore::OpenFresh() {
    std::vector<StoredEntry> rows;
    std::vector<std::string> skipped;
    SettingsDb::Result result = mDb.Open(mFile, SettingsDb::Mode::ReadWrite);
    if (result.Ok()) result = mDb.ReadAll(rows, skipped);
    if (!result.Ok()) {
        mDb.Close();
        // ReadOnly lets each later flush try to make the file again through Reattach.
        NotSaving(SaveState::ReadOnly,
                  fmt::format("cannot make a new store at {} ({})", mFile.string(), result.error));
        return false;
    }
    Load(rows, skipped);
    mState = SaveState::Saving;
    return true;
}

// A flush while the file could not be written: when it can be now, the whole state is written.
bool SettingsStore::Reattach() {
    std::vector<StoredEntry> rows;
    std::vector<std::string> skipped;
    // A missing file does not bring a backup back here, unlike in Open: memory is newer than any
    // backup, so a new file is made and filled from it.
    const bool expectTable = PathExists(mFile) && !StoreBackups(mFile).List().empty();
    SettingsDb::Result result = mDb.Open(mFile, SettingsDb::Mode::ReadWrite, expectTable);
    if (result.Ok()) result = mDb.CheckIntegrity();
    // The rows only show that the table can be read and are then discarded, because memory holds
    // the newer state.
    if (result.Ok()) result = mDb.ReadAll(rows, skipped);
    if (!result.Ok()) {
        mDb.Close();
        if (result.status == SettingsDb::Status::Unavailable) {
            mSaveProblem =
                fmt::format("{} cannot be written ({}); it will be written whole as soon as it can be",
                            mFile.string(), DescribeFailure(result.error));
            return false;
        }
        // The file became usable but its content is bad. It is kept under another name, and a new
        // file takes its place to receive the values in memory.
        const auto aside = MoveAside(mFile);
        if (!aside) return false;
        Log::Error("SettingsStore: {} is unreadable ({}); moved it to {}", mFile.string(), result.error,
                   aside->string());
        if (!mDb.Open(mFile, SettingsDb::Mode::ReadWrite).Ok()) {
            mDb.Close();
            return false;
        }
    }
    mState = SaveState::Saving;
    // Without this, only changes since the last flush would be written, and values loaded from a
    // backup would never reach the file.
    MarkAllDirty();
    return true;
}

// Entries already dirty are skipped because they are on the queue. With five present entries of
// which two are dirty, three are added and mDirty holds five. Deleted entries are not added, but
// those already queued still go out as deletions.
void SettingsStore::MarkAllDirty() {
    for (auto& [key, e] : mEntries)
        if (e.present && !e.dirty) {
            e.dirty = true;
            mDirty.push_back(&e);
        }
}

// A commit found the file damaged: it is moved aside as it is and a new file gets every value in
// memory, so nothing played is lost and later flushes work again.
bool SettingsStore::RepairFromMemory() {
    // Taken before Close, while the message still describes the failed write.
    const std::string error = mDb.LastError();
    mDb.Close();
    const auto aside = MoveAside(mFile);
    if (!aside) return false;
    if (!mDb.Open(mFile, SettingsDb::Mode::ReadWrite).Ok()) {
        mDb.Close();
        mState = SaveState::ReadOnly;
        return false;
    }
    Log::Error(
        "SettingsStore: {} is damaged ({}); moved it to {} and writing every setting again from memory",
        mFile.string(), error, aside->string());
    // The new file has no rows to delete. The queue then grows to every present entry, and the
    // second WriteDirty in Flush writes them all.
    mDeleteAllPending = false;
    MarkAllDirty();
    return true;
}

// Replaces the clean entries with the given rows and leaves dirty ones alone. Callers pass empty
// lists to fall back to defaults, since a key that is not present makes the getters return theirs.
void SettingsStore::Load(const std::vector<StoredEntry>& rows, const std::vector<std::string>& skipped) {
    for (const auto& why : skipped)
        Log::Warn("SettingsStore: ignoring the stored entry {}; it is left as it is", why);
    // A delete-all made before the file was opened applies to the file's rows too.
    if (mDeleteAllPending) return;
    // A key that the new file lacks must not keep its value from an earlier file.
    for (auto& [key, e] : mEntries)
        if (!e.dirty) e.present = false;
    for (const StoredEntry& row : rows) {
        Entry& e = *Ref(row.key).mEntry;
        if (e.dirty) continue;  // written since the last flush: newer than the file
        e.type = row.type;
        e.present = true;
        // SetDouble followed by SetInt leaves this flag set on an int entry. If a text row were
        // then loaded without clearing it, TextOf would replace the loaded text with the old
        // number.
        e.doublePending = false;
        switch (row.type) {
            case EntryType::Int:
                e.intValue = row.intValue;
                break;
            case EntryType::Float:
                e.floatValue = row.floatValue;
                break;
            case EntryType::Text:
                e.text = row.text;
                break;
        }
    }
}

// The state returns to Memory even when the flush fails. The failed changes stay queued, and a
// later Open puts them on top of the rows it loads.
bool SettingsStore::Close() {
    if (mState == SaveState::Memory) return true;
    const bool saved = Flush();
    mDb.Close();
    mState = SaveState::Memory;
    return saved;
}

void SettingsStore::EndGame() {
    std::error_code ec;
    const bool folderGone = !mFile.empty() && !std::filesystem::exists(mFile.parent_path(), ec);
    // In the Memory state Close returns before Flush, so nothing is written. It then skips closing
    // the database as well, which is why that is done separately below.
    if (folderGone) mState = SaveState::Memory;
    Close();
    mDb.Close();
    // Has to follow Close, whose flush still needs the queue and the values.
    ForgetEntries();
    mDeleteAllPending = false;
    mFile.clear();
    mRestoredFrom.clear();
    mSaveProblem.clear();
    mFailureReported = false;
    mBusyTimeoutMs = kDefaultBusyTimeoutMs;
}

// Elements of an unordered_map keep their address when it rehashes. EntryRef, mDirty and the key
// pointer below depend on that, so entries must not be erased from the map.
SettingsStore::EntryRef SettingsStore::Ref(std::string_view key) {
    auto it = mEntries.find(key);
    if (it == mEntries.end()) {
        it = mEntries.emplace(std::string(key), Entry{}).first;
        it->second.key = &it->first;
    }
    return EntryRef(&it->second);
}

const SettingsStore::Entry* SettingsStore::Find(std::string_view key) const {
    const auto it = mEntries.find(key);
    return it == mEntries.end() || !it->second.present ? nullptr : &it->second;
}

// Types are not converted. After SetInt on a key with 3, GetFloat with the default 1 logs a
// warning and returns 1.
const SettingsStore::Entry* SettingsStore::FindPresent(std::string_view key, EntryType wanted) const {
    const Entry* e = Find(key);
    if (e && e->type != wanted) {
        Log::Warn("SettingsStore: \"{}\" holds a value of type {}, read as {}; using the default", key,
                  EntryTypeName(e->type), EntryTypeName(wanted));
        return nullptr;
    }
    return e;
}

// Makes the text of the last SetDouble once and keeps it. A thousand assignments between two
// flushes format one number if nothing reads the key meanwhile.
const std::string& SettingsStore::TextOf(Entry& e) {
    if (e.doublePending) {
        e.text.clear();
        AppendDouble(e.text, e.number);
        e.doublePending = false;
    }
    return e.text;
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t def) {
    const Entry* e = FindPresent(key, EntryType::Int);
    return e ? e->intValue : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) {
    const Entry* e = FindPresent(key, EntryType::Float);
    return e ? e->floatValue : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) {
    const Entry* e = FindPresent(key, EntryType::Text);
    // Removing const is valid because the entry lives in this object's own non-const map. TextOf
    // may fill in the text but does not change the value it stands for.
    return e ? TextOf(const_cast<Entry&>(*e)) : std::string(def);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

SettingsStore::EntryType SettingsStore::TypeOf(std::string_view key) const {
    const Entry* e = Find(key);
    return e ? e->type : EntryType::Int;
}

// The entry stays queued with present false, which WriteEntry turns into a row deletion. Setting
// the key again before the flush makes it present, and the same queue place then writes the new
// value.
void SettingsStore::MarkDeleted(Entry& e) {
    e.present = false;
    e.doublePending = false;
    e.text.clear();
    if (!e.dirty) {
        e.dirty = true;
        mDirty.push_back(&e);
    }
}

void SettingsStore::DeleteKey(std::string_view key) {
    // Marked even when memory does not hold it: the file may keep a row that was skipped on load.
    MarkDeleted(*Ref(key).mEntry);
}

// Queues no deletions. DeleteAll covers the file's rows with mDeleteAllPending, and EndGame leaves
// the file as it is.
void SettingsStore::ForgetEntries() {
    for (auto& [key, e] : mEntries) {
        e.present = false;
        e.dirty = false;
        e.doublePending = false;
        e.text.clear();
    }
    mDirty.clear();
}

void SettingsStore::DeleteAll() {
    ForgetEntries();
    mDeleteAllPending = true;
}

bool SettingsStore::WriteEntry(Entry& e) {
    // Presence is tested first, because a deleted entry still carries the type of its old value.
    if (!e.present) return mDb.Delete(*e.key);
    switch (e.type) {
        case EntryType::Int:
            return mDb.UpsertInt(*e.key, e.intValue);
        case EntryType::Float:
            return mDb.UpsertFloat(*e.key, e.floatValue);
        case EntryType::Text:
            return mDb.UpsertText(*e.key, TextOf(e));
    }
    return false;
}

bool SettingsStore::WriteDirty() {
    bool ok = mDb.Begin();
    // The deletion comes before the entries so that values set after DeleteAll survive. DeleteAll
    // followed by SetInt on a key with 5 empties the table and then inserts that one row, both in
    // the same transaction.
    if (ok && mDeleteAllPending) ok = mDb.DeleteAllRows();
    for (size_t i = 0; ok && i < mDirty.size(); ++i)
        ok = WriteEntry(*mDirty[i]);
    if (ok) ok = mDb.Commit();
    if (!ok) {
        // The rollback is a database call too and may replace the last error. The error is saved
        // and put back because Flush reads it to choose between repair and reporting.
        const std::string error = mDb.LastError();
        const int code = mDb.LastErrorCode();
        mDb.Rollback();
        mDb.SetLastError(error, code);
    }
    return ok;
}

bool SettingsStore::Flush() {
    switch (mState) {
        case SaveState::Memory:
        case SaveState::NotSaved:
            return false;
        case SaveState::ReadOnly:
            // After success the state is Saving and every present entry is queued, so the code
            // below writes the whole state.
            if (!Reattach()) return false;
            break;
        case SaveState::Saving:
            break;
    }
    if (mDirty.empty() && !mDeleteAllPending) return true;
    bool ok = WriteDirty();
    // The repair is tried once and only for damage. For other failures, such as a full disk, the
    // file stays in place and the changes wait for the next flush.
    if (!ok && mDb.LastFailureIsDamage() && RepairFromMemory()) ok = WriteDirty();
    if (!ok) {
        const std::string error = DescribeFailure(mDb.LastError());
        if (!mFailureReported) {
            mFailureReported = true;
            Log::Error(
                "SettingsStore: saving {} changed settings to {} failed ({}); progress is not being saved "
                "until writing works again, the changes are kept for the next flush",
                mDirty.size(), mFile.string(), error);
        }
        mSaveProblem = fmt::format("saving to {} failed ({})", mFile.string(), error);
        return false;
    }
    // The log is folded into the file at once, so it never grows towards a full disk.
    mDb.Checkpoint();
    // The flag may come from an earlier failed flush or from NotSaving at opening; either way the
    // recovery is logged once.
    if (mFailureReported) {
        mFailureReported = false;
        Log::Info("SettingsStore: {} can be written again; every setting is saved", mFile.string());
    }
    mSaveProblem.clear();
    // Reached only after a successful commit. Clearing the flags earlier would lose the changes
    // when a write fails.
    for (Entry* e : mDirty)
        e->dirty = false;
    mDirty.clear();
    mDeleteAllPending = false;
    return true;
}

// A write that failed for want of space says so, with what is left, rather than SQLite's I/O code.
std::string SettingsStore::DescribeFailure(const std::string& error) const {
    std::error_code ec;
    const auto space = std::filesystem::space(mFile.parent_path(), ec);
    // With 100 KB free an I/O failure is described as a full disk, since 102400 is below 262144.
    // With 300 KB free the original error is returned unchanged.
    const bool nearlyFull = !ec && space.available < kNearlyFullBytes;
    if (!mDb.LastFailureIsDiskFull() && !(mDb.LastFailureIsIo() && nearlyFull)) return error;
    // Reached only when SQLite itself reported a full disk, because a failed space query leaves
    // nearlyFull false. There is no free size to show then.
    if (ec) return fmt::format("the disk is full ({})", error);
    return fmt::format("the disk is full: {} KB free in {} ({})", space.available / 1024,
                       mFile.parent_path().string(), error);
}

// Deleted keys remain in the map and are skipped. Only the field that matches type is meaningful:
// a key set to int 4 and later to float 0.5 is listed with both numbers.
std::vector<StoredEntry> SettingsStore::Entries() const {
    std::vector<StoredEntry> out;
    for (const auto& [key, e] : mEntries) {
        if (!e.present) continue;
        StoredEntry& s = out.emplace_back();
        s.key = key;
        s.type = e.type;
        s.intValue = e.intValue;
        s.floatValue = e.floatValue;
        // Formats into the copy, because this const method cannot store the text in the entry as
        // TextOf does.
        s.text = e.doublePending ? FormatDouble(e.number) : e.text;
    }
    // The hash map has no useful order of its own, so the sorted listing is made here.
    std::sort(out.begin(), out.end(),
              [](const StoredEntry& a, const StoredEntry& b) { return a.key < b.key; });
    return out;
}

}  // namespace engine
