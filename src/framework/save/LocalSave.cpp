/*
 * Forwards typed reads and writes to the one SettingsStore instance and keeps no state of its own.
 * Bools travel as ints, and doubles and longs are read by parsing text, so a key should be read
 * with the getter that matches its setter.
 */
#include "framework/save/LocalSave.h"

#include "engine/store/SettingsStore.h"
#include "framework/save/SaveText.h"

namespace Kestrel {
namespace {
engine::SettingsStore& Store() {
    return engine::SettingsStore::Instance();
}
}  // namespace

int32_t LocalSave::GetInt(std::string_view key, int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void LocalSave::SetInt(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
}

float LocalSave::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void LocalSave::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void LocalSave::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
    // Only a stored 1 is true; 2 or -1 reads as false.
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}
void LocalSave::SetBool(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

double LocalSave::GetDouble(std::string_view key, double defaultValue) {
    double value = 0;
    // The default is turned into text so that a missing key takes the same parsing route. With
    // default 5, a missing key gives 5 but the stored text "abc" gives 0.
    return ParseDouble(Store().GetString(key, FormatDouble(defaultValue)), value) ? value : 0;
}
void LocalSave::SetDouble(std::string_view key, double value) {
    Store().SetDouble(key, value);
}

int64_t LocalSave::GetLong(std::string_view key, int64_t defaultValue) {
    int64_t value = 0;
    return ParseInt64(Store().GetString(key, std::to_string(defaultValue)), value) ? value : 0;
}
// Text holds the whole 64-bit range, while the int32_t of SetInt ends at 2147483647.
void LocalSave::SetLong(std::string_view key, int64_t value) {
    Store().SetString(key, std::to_string(value));
}

bool LocalSave::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
// Unlike CfgKey::ClearData, this leaves the key listed in CfgPublicData::mCfgKeys.
void LocalSave::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
// CfgKey objects write to this same store; the values they hold in memory are not reset here.
void LocalSave::DeleteAll() {
    Store().DeleteAll();
}
bool LocalSave::Flush() {
    return Store().Flush();
}

}  // namespace Kestrel
