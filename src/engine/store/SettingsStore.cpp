#include "engine/store/SettingsStore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/DoubleText.h"
#include "engine/store/MoveAside.h"

namespace engine {

SettingsStore& SettingsStore::Instance() {
    static SettingsStore store;
    return store;
}

SettingsStore::~SettingsStore() {
    Close();
}

bool SettingsStore::Open(const std::filesystem::path& dataDir) {
    Close();
    mFile = dataDir / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error(
            "SettingsStore: cannot create the data folder {}: {}; settings stay in memory and are not saved",
            dataDir.string(), ec.message());
        return false;
    }

    std::vector<StoredEntry> rows;
    std::vector<std::string> skipped;
    mDb.SetBusyTimeout(mBusyTimeoutMs);
    SettingsDb::Result result = mDb.Open(mFile, SettingsDb::Mode::ReadWrite);
    if (result.Ok()) result = mDb.ReadAll(rows, skipped);
    if (result.Ok()) {
        Load(rows, skipped);
        return true;
    }

    if (result.status == SettingsDb::Status::Unavailable) {
        // The file may be sound: leave it exactly as it is and play on what can be read of it.
        SettingsDb reader;
        reader.SetBusyTimeout(mBusyTimeoutMs);
        rows.clear();
        skipped.clear();
        SettingsDb::Result read = reader.Open(mFile, SettingsDb::Mode::ReadOnly);
        if (read.Ok()) read = reader.ReadAll(rows, skipped);
        if (!read.Ok()) rows.clear();
        Load(rows, skipped);
        Log::Error(
            "SettingsStore: cannot use {} ({}); {} settings read from it, changes stay in memory and are "
            "not saved",
            mFile.string(), result.error, rows.size());
        return false;
    }

    const auto aside = MoveAside(mFile);
    if (!aside) {
        Log::Error(
            "SettingsStore: {} is unreadable ({}) and could not be moved aside; starting on defaults, "
            "changes stay in memory and are not saved",
            mFile.string(), result.error);
        Load({}, {});
        return false;
    }
    Log::Error("SettingsStore: {} is unreadable ({}); moved it to {} and starting on defaults",
               mFile.string(), result.error, aside->string());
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
        Log::Error(
            "SettingsStore: cannot make a new store at {} ({}); changes stay in memory and are not saved",
            mFile.string(), result.error);
        return false;
    }
    Load(rows, skipped);
    return true;
}

void SettingsStore::Load(const std::vector<StoredEntry>& rows, const std::vector<std::string>& skipped) {
    for (const auto& why : skipped)
        Log::Warn("SettingsStore: ignoring the stored entry {}; it is left as it is", why);
    // A delete-all made before the file was opened applies to the file's rows too.
    if (mDeleteAllPending) return;
    for (auto& [key, e] : mEntries)
        if (!e.dirty) e.present = false;
    for (const StoredEntry& row : rows) {
        Entry& e = *Ref(row.key).mEntry;
        if (e.dirty) continue;  // written since the last flush: newer than the file
        e.type = row.type;
        e.present = true;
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

void SettingsStore::Close() {
    if (!mDb.IsOpen()) return;
    Flush();
    mDb.Close();
}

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

const SettingsStore::Entry* SettingsStore::FindPresent(std::string_view key, EntryType wanted) const {
    const Entry* e = Find(key);
    if (e && e->type != wanted) {
        Log::Warn("SettingsStore: \"{}\" holds a value of type {}, read as {}; using the default", key,
                  EntryTypeName(e->type), EntryTypeName(wanted));
        return nullptr;
    }
    return e;
}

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
    return e ? TextOf(const_cast<Entry&>(*e)) : std::string(def);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

SettingsStore::EntryType SettingsStore::TypeOf(std::string_view key) const {
    const Entry* e = Find(key);
    return e ? e->type : EntryType::Int;
}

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

void SettingsStore::DeleteAll() {
    for (auto& [key, e] : mEntries) {
        e.present = false;
        e.dirty = false;
        e.doublePending = false;
        e.text.clear();
    }
    mDirty.clear();
    mDeleteAllPending = true;
}

bool SettingsStore::WriteEntry(Entry& e) {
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

bool SettingsStore::Flush() {
    if (!mDb.IsOpen()) return false;
    if (mDirty.empty() && !mDeleteAllPending) return true;
    bool ok = mDb.Begin();
    if (ok && mDeleteAllPending) ok = mDb.DeleteAllRows();
    for (size_t i = 0; ok && i < mDirty.size(); ++i)
        ok = WriteEntry(*mDirty[i]);
    if (ok) ok = mDb.Commit();
    if (!ok) {
        const std::string error = mDb.LastError();
        mDb.Rollback();
        Log::Error(
            "SettingsStore: saving {} changed settings to {} failed ({}); they are kept for the next flush",
            mDirty.size(), mFile.string(), error);
        return false;
    }
    for (Entry* e : mDirty)
        e->dirty = false;
    mDirty.clear();
    mDeleteAllPending = false;
    return true;
}

std::vector<StoredEntry> SettingsStore::Entries() const {
    std::vector<StoredEntry> out;
    for (const auto& [key, e] : mEntries) {
        if (!e.present) continue;
        StoredEntry& s = out.emplace_back();
        s.key = key;
        s.type = e.type;
        s.intValue = e.intValue;
        s.floatValue = e.floatValue;
        s.text = e.doublePending ? FormatDouble(e.number) : e.text;
    }
    std::sort(out.begin(), out.end(),
              [](const StoredEntry& a, const StoredEntry& b) { return a.key < b.key; });
    return out;
}

}  // namespace engine
