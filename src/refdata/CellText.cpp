/*
 * Cleans the text of table cells and converts it to numbers and booleans, with no exceptions and
 * no locale. The parsers run their input through Trim first, then accept it only as a whole;
 * nullopt means the text did not convert. The two integer widths share one template and the two
 * fraction widths another, so a rule changed there holds for both.
 */
#include "refdata/CellText.h"

#include <charconv>
#include <cmath>

#include "framework/util/EnumNames.h"

namespace Kestrel::CellText {
namespace {

// Compares with fixed characters because isspace depends on the locale and is undefined for
// negative char values, which UTF-8 bytes can be.
bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The length of a multi-byte space at the start (or end) of `text`, or 0.
size_t LeadingWideSpace(std::string_view text) {
    if (text.size() >= 2 && text.substr(0, 2) == "\xC2\xA0") return 2;
    if (text.size() >= 3 && (text.substr(0, 3) == "\xE3\x80\x80" || text.substr(0, 3) == "\xEF\xBB\xBF"))
        return 3;
    return 0;
}
// Whole sequences are compared, since a last byte alone proves nothing: "à" is C3 A0 and must keep
// its A0.
size_t TrailingWideSpace(std::string_view text) {
    if (text.size() >= 2 && text.substr(text.size() - 2) == "\xC2\xA0") return 2;
    if (text.size() >= 3) {
        std::string_view tail = text.substr(text.size() - 3);
        if (tail == "\xE3\x80\x80" || tail == "\xEF\xBB\xBF") return 3;
    }
    return 0;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    // from_chars takes a minus but no plus, so the plus is removed here. Without the test for a
    // following minus, "+-5" would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12.5" ends at the point and fails
    // the end test. 2147483648 read as int32_t sets ec instead.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T>
std::optional<T> ParseFraction(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // `digits` serves only to look at the first character after the sign; `text` keeps its minus
    // for from_chars.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    // from_chars would also take "inf" and "nan"; design data has no use for them.
    if (digits.empty() || !((digits.front() >= '0' && digits.front() <= '9') || digits.front() == '.'))
        return std::nullopt;
    T value{};
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    // Loops because the kinds of space can alternate, such as a byte-order mark, a blank and a
    // no-break space. A text of nothing but spaces ends up empty.
    for (;;) {
        if (!text.empty() && IsAsciiSpace(text.front()))
            text.remove_prefix(1);
        else if (size_t n = LeadingWideSpace(text))
            text.remove_prefix(n);
        else
            break;
    }
    for (;;) {
        if (!text.empty() && IsAsciiSpace(text.back()))
            text.remove_suffix(1);
        else if (size_t n = TrailingWideSpace(text))
            text.remove_suffix(n);
        else
            break;
    }
    return text;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    return ParseInteger<int32_t>(Trim(text));
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(Trim(text));
}
std::optional<float> ParseFloat(std::string_view text) {
    return ParseFraction<float>(Trim(text));
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseFraction<double>(Trim(text));
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (detail::EqualsIgnoreCase(text, "true")) return true;
    if (detail::EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    // Only A to Z change, so the bytes of multi-byte UTF-8 characters pass through intact.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

}  // namespace Kestrel::CellText
