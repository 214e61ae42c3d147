/*
 * Reads store entries strictly, so damaged number text is told apart from a real 0. The decoders
 * work on entries handed to them, which is how InBackups filters backup values, while
 * StoredEntryReadable and StoredText query the live store by key. Check asks for readability
 * before it tests the value, and RepairTo takes the stored text before it overwrites the entry, so
 * the log still shows the bad value.
 */
#include "framework/save/LoadedValue.h"

#include "engine/core/Log.h"
#include "framework/save/SaveText.h"

namespace Kestrel::LoadedValue {

std::optional<int32_t> DecodeInt(const engine::StoredEntry& entry) {
    if (entry.type != engine::EntryType::Int) return std::nullopt;
    return entry.intValue;
}

std::optional<bool> DecodeBool(const engine::StoredEntry& entry) {
    if (entry.type != engine::EntryType::Int) return std::nullopt;
    // An int other than 1, such as 2, decodes to false rather than nullopt, matching how
    // BoolCfgKey reads it.
    return entry.intValue == 1;
}

std::optional<double> DecodeDouble(const engine::StoredEntry& entry) {
    double value = 0;
    if (entry.type != engine::EntryType::Text || !ParseDouble(entry.text, value)) return std::nullopt;
    return value;
}

std::optional<int64_t> DecodeLong(const engine::StoredEntry& entry) {
    int64_t value = 0;
    if (entry.type != engine::EntryType::Text || !ParseInt64(entry.text, value)) return std::nullopt;
    return value;
}

bool StoredEntryReadable(const std::string& key, engine::EntryType type, NumberText number) {
    auto& store = engine::SettingsStore::Instance();
    if (!store.HasKey(key)) return true;
    // The type test comes first: Check pairs Double and Long with Text, so the parsing below gets
    // a text entry.
    if (store.TypeOf(key) != type) return false;
    const std::string text = number == NumberText::None ? std::string() : store.GetString(key, "");
    double asDouble = 0;
    int64_t asLong = 0;
    switch (number) {
        case NumberText::Double:
            return ParseDouble(text, asDouble);
        case NumberText::Long:
            return ParseInt64(text, asLong);
        case NumberText::None:
            break;
    }
    // Reached for NumberText::None, where a matching entry type is enough.
    return true;
}

std::string StoredText(const std::string& key) {
    auto& store = engine::SettingsStore::Instance();
    if (!store.HasKey(key)) return "(none)";
    switch (store.TypeOf(key)) {
        case engine::EntryType::Int:
            return std::to_string(store.GetInt(key, 0));
        case engine::EntryType::Float:
            return fmt::format("{}", store.GetFloat(key, 0));
        case engine::EntryType::Text: {
            // Text shows as it is; quoted when it is empty or blank, so the line names it.
            const std::string text = store.GetString(key, "");
            return IsBlankText(text) ? "\"" + text + "\"" : text;
        }
    }
    return "?";
}

void LogRepair(const std::string& key, std::string_view bad, std::string_view good, std::string_view source) {
    engine::Log::Error("repaired {}: {} → {} from {}", key, bad, good, source);
}

}  // namespace Kestrel::LoadedValue
