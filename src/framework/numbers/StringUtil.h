/*
 * Joins text and turns table text into typed values. ConvertValue chooses its branch from T at
 * compile time, so unsupported types still compile and are reported at run time. Numeric text
 * passes through the private parsers, which stay silent; ConvertValue then logs the failure with
 * TypeLabel and returns nullopt, which lets a caller tell a bad value from a real zero.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "framework/log/TypeName.h"
#include "framework/util/EnumNames.h"

namespace Kestrel {

class StringUtil {
public:
    // Text followed by a value, built in one shared buffer (not re-entrant; main thread only).
    static std::string Concat(std::string_view text, int value);
    // The number is written in the general form for floats, with up to 7 significant digits.
    static std::string Concat(std::string_view text, float value);
    static std::string Concat(std::string_view text, std::string_view more);
    static std::string Concat(std::string_view text, std::string_view more, std::string_view last);
    // The parts joined with "/".
    static std::string PathConcat(const std::vector<std::string>& parts);

    // A value of T from table text: numbers (empty is 0), text, bool ("1", "0", empty, or
    // True/False in any case), enumerations (empty is the zero value, else the name before the
    // first "="). An unknown type or a text that does not parse logs and gives nothing.
    template <class T>
    static std::optional<T> ConvertValue(std::string_view value);

private:
    // Hands out the shared buffer, emptied; a second call wipes what the first one built.
    static std::string& Builder();
    template <class T>
    static std::string_view TypeLabel();
    // Both limits are inclusive, and `out` keeps its old value on failure.
    static bool ParseInteger(std::string_view text, int64_t min, int64_t max, int64_t& out);
    static bool ParseReal(std::string_view text, double& out);
    static void LogUnknownType(std::string_view typeName, std::string_view value);
    static void LogBadValue(std::string_view typeName, std::string_view value);
};

// The type name used in the error logs. Types without a fixed label here, enumerations among them,
// use their class name without the namespace.
template <class T>
std::string_view StringUtil::TypeLabel() {
    if constexpr (std::is_same_v<T, int16_t>)
        return "Int16";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "Int32";
    else if constexpr (std::is_same_v<T, int64_t>)
        return "Int64";
    else if constexpr (std::is_same_v<T, float>)
        return "Single";
    else if constexpr (std::is_same_v<T, double>)
        return "Double";
    else if constexpr (std::is_same_v<T, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<T, std::string>)
        return "String";
    else
        return ClassName<T>();
}

// The order of the branches matters: bool also counts as an integral type, so it has to be tested
// before the integers.
template <class T>
std::optional<T> StringUtil::ConvertValue(std::string_view value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        // "0" and "1" must match exactly; surrounding spaces are trimmed for the words true and
        // false alone.
        if (value.empty() || value == "0") return false;
        if (value == "1") return true;
        if (detail::EqualsIgnoreCase(detail::Trim(value), "true")) return true;
        if (detail::EqualsIgnoreCase(detail::Trim(value), "false")) return false;
        LogBadValue(TypeLabel<T>(), value);
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        if (value.empty()) return T(0);
        int64_t parsed = 0;
        // Passing the limits of T makes the later cast lossless: "40000" for an int16_t is logged
        // as bad instead of wrapping.
        if (ParseInteger(value, int64_t(std::numeric_limits<T>::min()),
                         int64_t(std::numeric_limits<T>::max()), parsed))
            return T(parsed);
        LogBadValue(TypeLabel<T>(), value);
        return std::nullopt;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (value.empty()) return T(0);
        double parsed = 0;
        // The value is checked again after narrowing, because "1e39" is finite as a double but not
        // as a float.
        if (ParseReal(value, parsed) && std::isfinite(T(parsed))) return T(parsed);
        LogBadValue(TypeLabel<T>(), value);
        return std::nullopt;
    } else if constexpr (std::is_enum_v<T>) {
        if (value.empty()) return T{};
        // "Gold=3" is cut to "Gold"; without an "=", find returns npos and substr keeps the whole
        // text.
        std::string_view name = value.substr(0, value.find('='));
        // An enumeration with a name table is parsed through ParseEnum. One without it takes a
        // number, which is cast without checking that an enumerator has that value.
        if constexpr (requires { EnumNames<T>::kEntries; }) {
            if (auto parsed = ParseEnum<T>(name)) return parsed;
        } else {
            int64_t number = 0;
            if (ParseInteger(name, INT64_MIN, INT64_MAX, number)) return T(number);
        }
        LogBadValue(TypeLabel<T>(), value);
        return std::nullopt;
    } else {
        LogUnknownType(TypeLabel<T>(), value);
        return std::nullopt;
    }
}

}  // namespace Kestrel
