#pragma once

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SettingsEntry.h"
#include "framework/save/CfgKey.h"

namespace Kestrel {

// Checks of saved values where their owners load them. A stored value the game cannot use (a damaged
// or edited save) is repaired from the newest backup holding a valid value for the key, else from
// the key's default, with one log line "repaired KEY: BAD → GOOD from SOURCE", and the repair is
// stored. Every value that play can produce passes its owner's check unchanged; the decoders
// themselves keep reading what is stored (text that is not a number reads as 0, NaN as NaN).
namespace LoadedValue {

// A value of a key as one backup holds it.
template <class T>
struct BackupValue {
    std::string source;  // the backup's file name
    T value;
};

// What a stored entry reads as, by the encodings of the saved values; nullopt when it does not read
// as that type at all (another entry type, text that is not a number).
std::optional<int32_t> DecodeInt(const engine::StoredEntry& entry);
std::optional<bool> DecodeBool(const engine::StoredEntry& entry);
std::optional<double> DecodeDouble(const engine::StoredEntry& entry);
std::optional<int64_t> DecodeLong(const engine::StoredEntry& entry);

inline std::optional<int32_t> Decode(const engine::StoredEntry& e, int32_t*) {
    return DecodeInt(e);
}
inline std::optional<bool> Decode(const engine::StoredEntry& e, bool*) {
    return DecodeBool(e);
}
inline std::optional<double> Decode(const engine::StoredEntry& e, double*) {
    return DecodeDouble(e);
}
inline std::optional<int64_t> Decode(const engine::StoredEntry& e, int64_t*) {
    return DecodeLong(e);
}

// The key's values in the store's good backups, newest backup first; entries that do not read as T
// are left out.
template <class T>
std::vector<BackupValue<T>> InBackups(const std::string& key) {
    std::vector<BackupValue<T>> out;
    for (auto& found : engine::SettingsStore::Instance().BackupValuesOf(key))
        if (auto value = Decode(found.entry, static_cast<T*>(nullptr)))
            out.push_back({std::move(found.source), *value});
    return out;
}

// True when the key's stored entry reads as its type: false for number text that does not parse
// ("abc", "", "12abc") and for an entry of another type. An absent key reads as its default.
enum class NumberText { None, Double, Long };
bool StoredEntryReadable(const std::string& key, engine::EntryType type, NumberText number);
// The stored entry as the log line shows it (the raw text, so "abc" is named as such).
std::string StoredText(const std::string& key);

void LogRepair(const std::string& key, std::string_view bad, std::string_view good, std::string_view source);

template <class T>
std::string Text(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else
        return fmt::format("{}", value);
}

// Stores `good` and logs the repair.
template <class Key, class T>
void RepairTo(Key& key, const T& good, std::string_view source) {
    LogRepair(key.Key(), StoredText(key.Key()), Text(good), source);
    key.SetVal(good);
}

// Repairs `key` from the newest backup whose value passes `valid`, else to `fallback` (named by
// `fallbackSource`).
template <class Key, class Valid, class T>
void RepairFromBackups(Key& key, Valid valid, const T& fallback, std::string_view fallbackSource) {
    using V = std::decay_t<decltype(key.Val())>;
    for (const auto& backup : InBackups<V>(key.Key()))
        if (valid(backup.value)) {
            RepairTo(key, backup.value, backup.source);
            return;
        }
    RepairTo(key, V(fallback), fallbackSource);
}

// Repairs `key` when its stored entry does not read as its type or its value fails `valid`: from
// the newest backup holding a valid value, else to `fallback`. True when it repaired.
template <class Key, class Valid, class T>
bool Check(Key& key, Valid valid, const T& fallback, std::string_view fallbackSource) {
    using V = std::decay_t<decltype(key.Val())>;
    constexpr NumberText number = std::is_same_v<V, double>    ? NumberText::Double
                                  : std::is_same_v<V, int64_t> ? NumberText::Long
                                                               : NumberText::None;
    constexpr engine::EntryType type = number != NumberText::None ? engine::EntryType::Text
                                       : std::is_same_v<V, float> ? engine::EntryType::Float
                                                                  : engine::EntryType::Int;
    if (StoredEntryReadable(key.Key(), type, number) && valid(key.Val())) return false;
    RepairFromBackups(key, valid, fallback, fallbackSource);
    return true;
}

// The same with the key's default as the fallback.
template <class Key, class Valid>
bool Check(Key& key, Valid valid) {
    return Check(key, valid, key.Default(), "the default");
}

// Repairs `key` when it is unreadable or fails `valid`, to `consistent`: the value the rest of the
// save implies (structural keys, whose backups may not match the balls that exist now).
template <class Key, class Valid, class T>
bool CheckAgainst(Key& key, Valid valid, const T& consistent, std::string_view source) {
    using V = std::decay_t<decltype(key.Val())>;
    if (StoredEntryReadable(key.Key(),
                            std::is_same_v<V, float> ? engine::EntryType::Float : engine::EntryType::Int,
                            NumberText::None) &&
        valid(key.Val()))
        return false;
    RepairTo(key, V(consistent), source);
    return true;
}

// An amount play only ever makes finite and not negative (cash, totals, diamonds).
inline bool IsAmount(double v) {
    return std::isfinite(v) && v >= 0;
}
template <class Key>
bool Amount(Key& key) {
    return Check(key, [](double v) { return IsAmount(v); });
}

// A count or level within [lowest, highest].
template <class Key, class T>
bool Within(Key& key, T lowest, T highest) {
    return Check(key, [=](T v) { return v >= lowest && v <= highest; });
}

// A time that may lie at most up to `latest`. A later value is repaired from the newest backup
// holding one within it; when the backups hold the key only beyond it, it is cut to `latest` (the
// cut named by `limit`); when they do not hold it, it takes its default. So the repair never gives
// more than the backups held.
template <class Key, class T>
bool AtMost(Key& key, T latest, std::string_view limit) {
    using V = std::decay_t<decltype(key.Val())>;
    if (!(key.Val() > latest)) return false;
    bool held = false;
    for (const auto& backup : InBackups<V>(key.Key())) {
        held = true;
        if (backup.value <= latest) {
            RepairTo(key, backup.value, backup.source);
            return true;
        }
    }
    if (held)
        RepairTo(key, V(latest), limit);
    else
        RepairTo(key, key.Default(), "the default");
    return true;
}

}  // namespace LoadedValue
}  // namespace Kestrel
