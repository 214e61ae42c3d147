#pragma once

#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/util/EnumNames.h"

namespace Kestrel {

// Typed access to the stored settings under the same encodings as the saved values: bools as the
// int 1/0, doubles and longs as text (text that is not a number reads as 0).
class LocalSave {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);
    static double GetDouble(std::string_view key, double defaultValue = 0);
    static void SetDouble(std::string_view key, double value);
    static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
    static void SetLong(std::string_view key, int64_t value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the changes to disk now; false when that failed or there is no store file.
    static bool Flush();

    // Any object used as a key stands for its text: an enumeration its name, a number its digits.
    template <class K>
    requires(!std::convertible_to<const K&, std::string_view>) static int32_t
        GetInt(const K& key, int32_t defaultValue = 0) {
        return GetInt(KeyText(key), defaultValue);
    }
    template <class K>
    requires(!std::convertible_to<const K&, std::string_view>) static void SetInt(const K& key,
                                                                                  int32_t value) {
        SetInt(KeyText(key), value);
    }

    template <class K>
    static std::string KeyText(const K& key) {
        if constexpr (std::is_enum_v<K>)
            return EnumToString(key);
        else
            return fmt::format("{}", key);
    }
};

}  // namespace Kestrel
