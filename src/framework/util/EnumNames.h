#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/TextUtil.h"

namespace Kestrel {

// Name tables for enumerations whose names are stored, logged or read from tables. Specialise
// EnumNames<E> with KESTREL_ENUM_NAMES next to the enumeration:
//   KESTREL_ENUM_NAMES(CurrencyType, {CurrencyType::Cash, "Cash"}, {CurrencyType::Diamond, "Diamond"})
template <class E>
struct EnumNames;

#define KESTREL_ENUM_NAMES(Enum, ...)                                                  \
    template <>                                                                        \
    struct Kestrel::EnumNames<Enum> {                                                  \
        static constexpr std::pair<Enum, std::string_view> kEntries[] = {__VA_ARGS__}; \
    }

namespace detail {
using engine::EqualsIgnoreCase;
inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}
}  // namespace detail

// The name of a value, or its number when it has no name.
template <class E>
std::string EnumToString(E value) {
    for (const auto& [v, name] : EnumNames<E>::kEntries)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value)));
}

// A name (ignoring case) or a number of E; nullopt when the text is neither.
template <class E>
std::optional<E> ParseEnum(std::string_view text) {
    text = detail::Trim(text);
    for (const auto& [v, name] : EnumNames<E>::kEntries)
        if (detail::EqualsIgnoreCase(name, text)) return v;
    using U = std::underlying_type_t<E>;
    int64_t number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty())
        return static_cast<E>(U(number));
    return std::nullopt;
}

template <class E>
bool IsNamedEnumValue(E value) {
    for (const auto& [v, name] : EnumNames<E>::kEntries)
        if (v == value) return true;
    return false;
}

}  // namespace Kestrel
