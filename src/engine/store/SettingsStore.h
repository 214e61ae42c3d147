#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store/SettingsDb.h"
#include "engine/store/SettingsEntry.h"

namespace engine {

// The stored settings: text keys, each holding one int, one float or one text. Reads and writes
// work on memory; Flush writes the entries changed since the last flush (and the deletions) to
// `settings.db` in the data folder in one transaction, so the file always holds either the old or
// the new state. The file is checked whenever it is opened. A file that is not a settings database
// or fails the check is moved aside (never deleted) and the newest good backup takes its place
// whole (defaults only when there is none), and so does a file that is missing while backups lie
// beside it; a file found damaged while playing is moved aside and written again from memory. The
// game takes the backups (TakeBackup, StoreBackups) once its values are checked. After each flush
// the write-ahead log is folded into the file and truncated, so the files stay small. A sound file
// that cannot
// be written (a read-only folder, a full disk, another holder) is still read, and the store plays on
// in memory until a flush finds it writable and writes the whole state. Without Open() the store is
// memory only. Main thread only.
class SettingsStore {
    struct Entry;
    // Below this much free space an I/O failure of a write counts as a full disk.
    static constexpr uintmax_t kNearlyFullBytes = 256 * 1024;

public:
    using EntryType = engine::EntryType;
    static constexpr std::string_view kFileName = "settings.db";

    // A key's entry, found once and kept by the caller so a write does not look the key up again.
    // It stays valid for the life of the store (entries are never freed, only emptied).
    class EntryRef {
    public:
        EntryRef() = default;
        explicit operator bool() const { return mEntry != nullptr; }
        bool IsFor(std::string_view key) const { return mEntry && *mEntry->key == key; }

    private:
        friend class SettingsStore;
        explicit EntryRef(Entry* entry) : mEntry(entry) {}
        Entry* mEntry = nullptr;
    };

    static SettingsStore& Instance();

    // Where the saves go.
    enum class SaveState {
        Memory,    // not opened: nothing is stored
        Saving,    // the file is open for writing
        ReadOnly,  // the save was read but the file cannot be written now; flushes try again and
                   // then write every setting
        NotSaved,  // the save could not be read (or the folder cannot be used): nothing is written
                   // this run, so the save stays as it is
    };

    SettingsStore() = default;
    ~SettingsStore();  // closes, which flushes
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (creating when missing) `settings.db` in `dataDir` and loads it, replacing what memory
    // held from an earlier file; writes made since the last flush stay on top. False when the store
    // is not backed by a file afterwards (the reason is logged).
    bool Open(const std::filesystem::path& dataDir);
    // Flushes and closes the file; the values stay readable in memory. True when the file holds
    // every value afterwards (also when nothing was opened).
    bool Close();
    // The end of a game: closes as Close() does (a data folder removed meanwhile is not made again
    // and its unsaved writes are dropped), then forgets every value, as a new process would start.
    void EndGame();
    bool IsOpen() const { return mDb.IsOpen(); }
    SaveState State() const { return mState; }
    // The backup file (name only) the save was restored from at the last Open; empty when none.
    const std::string& RestoredFrom() const { return mRestoredFrom; }
    // Why progress is not being saved, while it is not; empty otherwise.
    const std::string& SaveProblem() const { return mSaveProblem; }
    const std::filesystem::path& FilePath() const { return mFile; }
    // How long opening and flushing wait for another process holding the file (default 2 s).
    void SetBusyTimeout(int milliseconds) { mBusyTimeoutMs = milliseconds; }

    // Flushes, then copies the file beside it: `Launch` once a launch has loaded and checked its
    // values (with a day copy when today has none), `Play` every ten minutes of play. False when
    // nothing was copied (no file, a failed flush or copy).
    enum class BackupKind { Launch, Play };
    bool TakeBackup(BackupKind kind);
    // The text key whose largest value marks the best backup, which the rotation keeps.
    void SetProgressKey(std::string key) { mProgressKey = std::move(key); }
    // A key's entry in each good backup that holds it, newest backup first, with the backup's file
    // name. The backups are read once, at the first call after opening or backing up.
    struct BackupValue {
        std::string source;
        StoredEntry entry;
    };
    std::vector<BackupValue> BackupValuesOf(std::string_view key);

    // A key holding another type than asked for logs a line and gives the default.
    int32_t GetInt(std::string_view key, int32_t def);
    float GetFloat(std::string_view key, float def);
    std::string GetString(std::string_view key, std::string_view def);
    void SetInt(std::string_view key, int32_t value) { SetInt(Ref(key), value); }
    void SetFloat(std::string_view key, float value) { SetFloat(Ref(key), value); }
    void SetString(std::string_view key, std::string_view value) { SetString(Ref(key), value); }
    // A text entry holding the number text of `value`; the text is made only when it is read or
    // flushed, so frequent assignments stay cheap.
    void SetDouble(std::string_view key, double value) { SetDouble(Ref(key), value); }

    bool HasKey(std::string_view key) const;
    EntryType TypeOf(std::string_view key) const;  // meaningful when HasKey
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the changes since the last flush; true when the file then holds every value. False
    // when a write failed, in which case the changes are kept for the next flush, or when the store
    // has no file. The first failure of a run is logged plainly, and so is the recovery.
    bool Flush();
    size_t PendingCount() const { return mDirty.size(); }

    // Every key with its value, sorted by key.
    std::vector<StoredEntry> Entries() const;

    // The entry of `key`, made (empty) when the key is new.
    EntryRef Ref(std::string_view key);
    void SetInt(EntryRef ref, int32_t value) {
        Entry& e = *ref.mEntry;
        e.type = EntryType::Int;
        e.intValue = value;
        Touch(e);
    }
    void SetFloat(EntryRef ref, float value) {
        Entry& e = *ref.mEntry;
        e.type = EntryType::Float;
        e.floatValue = value;
        Touch(e);
    }
    void SetString(EntryRef ref, std::string_view value) {
        Entry& e = *ref.mEntry;
        e.type = EntryType::Text;
        e.text.assign(value);
        e.doublePending = false;
        Touch(e);
    }
    void SetDouble(EntryRef ref, double value) {
        Entry& e = *ref.mEntry;
        e.type = EntryType::Text;
        e.number = value;
        e.doublePending = true;
        Touch(e);
    }

private:
    struct Entry {
        const std::string* key = nullptr;  // the map's own key
        EntryType type = EntryType::Int;
        bool present = false;
        bool dirty = false;
        bool doublePending = false;  // a text entry whose text is still to be made from `number`
        int32_t intValue = 0;
        float floatValue = 0;
        double number = 0;
        std::string text;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    void Touch(Entry& e) {
        e.present = true;
        if (!e.dirty) {
            e.dirty = true;
            mDirty.push_back(&e);
        }
    }
    void MarkDeleted(Entry& e);
    // Empties every entry in memory (they stay allocated: references to them live as long as the
    // store) and drops the pending writes.
    void ForgetEntries();
    const Entry* Find(std::string_view key) const;
    const Entry* FindPresent(std::string_view key, EntryType wanted) const;
    static const std::string& TextOf(Entry& e);
    bool WriteEntry(Entry& e);
    void Load(const std::vector<StoredEntry>& rows, const std::vector<std::string>& skipped);
    bool OpenFresh();
    bool OpenWithoutWriting(const std::string& reason);
    bool ReplaceUnreadable(const std::string& reason);
    bool Reattach();
    bool RepairFromMemory();
    bool WriteDirty();
    void MarkAllDirty();
    void NotSaving(SaveState state, std::string problem);
    bool RestoreNewestBackup(const std::string& what);
    std::string DescribeFailure(const std::string& error) const;
    struct BackupRows {
        std::string source;
        std::vector<StoredEntry> rows;  // sorted by key
    };

    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> mEntries;
    std::vector<Entry*> mDirty;
    bool mDeleteAllPending = false;
    static constexpr int kDefaultBusyTimeoutMs = 2000;
    int mBusyTimeoutMs = kDefaultBusyTimeoutMs;
    std::filesystem::path mFile;
    SettingsDb mDb;
    SaveState mState = SaveState::Memory;
    std::string mRestoredFrom;
    std::string mSaveProblem;
    bool mFailureReported = false;
    std::string mProgressKey;
    std::optional<std::vector<BackupRows>> mBackupRows;
};

// Prints every stored setting of `dataDir` as "key (int|float|text) = value", one per line, sorted
// by key. Reads the file without changing anything in the folder; an unreadable store is reported
// (and left where it is) with the result 1; a `dataDir` that is not a folder or holds no store gives
// kPrintStoreNothing (the reason logged).
inline constexpr int kPrintStoreNothing = 2;
int PrintStore(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace engine
