/*
 * Decodes the "Language" sheet on first use and serves its rows as a list or by key. The list and
 * the dictionary point into mLanguageSheet, so every change of the sheet must be followed by
 * Index.
 */
#include "refdata/sheets/SheetManager.h"

namespace Kestrel {

void SheetManager::Index() {
    mLanguageList.clear();
    mLanguageDict.clear();
    mLanguageList.reserve(size_t(mLanguageSheet.items_size()));
    mLanguageDict.reserve(size_t(mLanguageSheet.items_size()));
    for (const Sheet::Language& row : mLanguageSheet.items()) {
        mLanguageList.push_back(&row);
        mLanguageDict.insert_or_assign(row.lang(), &row);  // a later row with the key replaces
    }
}

void SheetManager::InitLanguage() {
    if (mLanguageLoaded) return;
    mLanguageLoaded = true;
    if (auto sheet = GetSheetInfo<Sheet::LanguageList>("Language"))
        mLanguageSheet = std::move(*sheet);
    else
        mLanguageSheet.Clear();
    Index();
}

bool SheetManager::InitLanguageFromBytes(std::span<const uint8_t> bytes) {
    // Marks the rows as loaded so that a later look-up does not overwrite them with the sheet from
    // the resources.
    mLanguageLoaded = true;
    bool ok = ProtobufUtil::Parse(mLanguageSheet, bytes);
    if (!ok) mLanguageSheet.Clear();
    Index();
    return ok;
}

const std::vector<const Sheet::Language*>& SheetManager::GetLanguageList() {
    InitLanguage();
    return mLanguageList;
}

const Sheet::Language* SheetManager::GetLanguage(std::string_view key) {
    InitLanguage();
    // KeyHash and std::equal_to<> are transparent, so the string_view is looked up without
    // building a std::string.
    auto it = mLanguageDict.find(key);
    return it == mLanguageDict.end() ? nullptr : it->second;
}

}  // namespace Kestrel
