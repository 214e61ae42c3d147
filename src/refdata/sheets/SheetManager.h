#pragma once

#include "proto/Sheet.pb.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/Resources.h"
#include "framework/singleton/Singleton.h"
#include "refdata/sheets/ProtobufUtil.h"

namespace Kestrel {

// Loads binary sheets ("Sheets/" + name) and keeps the "Language" rows with their key index.
class SheetManager : public Singleton<SheetManager> {
public:
    // The decoded list record of a sheet; nullopt (logged) when it is missing or undecodable.
    template <class List>
    std::optional<List> GetSheetInfo(std::string_view fileName) {
        std::string path = "Sheets/" + std::string(fileName);
        auto bytes = engine::Resources::LoadBytes(path);
        if (!bytes) {
            LogError("sheet missing:", path);
            return std::nullopt;
        }
        auto list = ProtobufUtil::Deserialize<List>(std::span<const uint8_t>(*bytes));
        if (!list) LogError("sheet undecodable:", path);
        return list;
    }

    // Loads and indexes "Language" once; a sheet that fails leaves no rows (and is not retried).
    void InitLanguage();
    // Replaces the "Language" rows by those decoded from `bytes`; false when they do not decode.
    bool InitLanguageFromBytes(std::span<const uint8_t> bytes);
    const std::vector<const Sheet::Language*>& GetLanguageList();
    // The row of `key` (the last one in the file when repeated), or nullptr.
    const Sheet::Language* GetLanguage(std::string_view key);

    std::vector<const Sheet::Language*> mLanguageList;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    void Index();

    Sheet::LanguageList mLanguageSheet;
    std::unordered_map<std::string, const Sheet::Language*, KeyHash, std::equal_to<>> mLanguageDict;
    bool mLanguageLoaded = false;
};

}  // namespace Kestrel
