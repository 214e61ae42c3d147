/*
 * Reads the typed config values back from the store, and writes the 64-bit one. Types the store is
 * not asked for directly, double and 64-bit integer, travel as strings and are parsed here.
 */
#include "framework/save/ValueCfgKeys.h"

#include <charconv>

#include "framework/save/SaveText.h"

namespace Kestrel {

int32_t IntCfgKey::LoadVal(const std::string& key, const int32_t& defaultVal) {
    return Store().GetInt(key, defaultVal);
}

bool BoolCfgKey::LoadVal(const std::string& key, const bool& defaultVal) {
    // The default is passed as 1 or 0 to match the stored form; a stored 2 reads as false.
    return Store().GetInt(key, defaultVal ? 1 : 0) == 1;
}

float FloatCfgKey::LoadVal(const std::string& key, const float& defaultVal) {
    return Store().GetFloat(key, defaultVal);
}

double DoubleCfgKey::LoadVal(const std::string& key, const double& defaultVal) {
    double value = 0;
    // The default takes the same path through text as a stored value, so 0 results only when the
    // text does not parse.
    return ParseDouble(Store().GetString(key, FormatDouble(defaultVal)), value) ? value : 0;
}

void LongCfgKey::SaveVal(const std::string& key, const int64_t& val) {
    // Room for the longest value, "-9223372036854775808", which is 20 characters.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, val).ptr;
    Store().SetString(EntryFor(key), std::string_view(text, size_t(end - text)));
}

int64_t LongCfgKey::LoadVal(const std::string& key, const int64_t& defaultVal) {
    int64_t value = 0;
    return ParseInt64(Store().GetString(key, std::to_string(defaultVal)), value) ? value : 0;
}

std::string StringCfgKey::LoadVal(const std::string& key, const std::string& defaultVal) {
    return Store().GetString(key, defaultVal);
}

}  // namespace Kestrel
