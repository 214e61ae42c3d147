/*
 * Converts doubles to a fixed 15-digit decimal text and back. Writing formats the value in
 * scientific form, collects its digits and exponent, then lays them out in plain or exponent
 * notation. Reading handles the special words first, checks the shape of the number, and only then
 * lets std::from_chars compute the value. The shape check also yields the decimal magnitude, which
 * decides whether an out-of-range number becomes zero or the largest double.
 */
#include "engine/store/DoubleText.h"
#include "engine/core/TextUtil.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Any decimal with up to 15 significant digits survives the trip through a normal double and back,
// which is not true of 16.
constexpr int kSignificantDigits = 15;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The shape of a decimal number: [sign] digits [. digits] [e|E [sign] digits], at least one mantissa
// digit. `magnitude` is the decimal exponent of the first non-zero digit (saturated), which tells an
// overflow from an underflow.
bool CheckNumberShape(std::string_view s, bool& allZero, long long& magnitude) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int mantissaDigits = 0;
    long long integerDigits = 0;  // significant digits before the point
    long long fractionZeros = 0;  // zeros after the point before the first non-zero digit
    bool seenNonZero = false, afterPoint = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            ++mantissaDigits;
            seenNonZero = seenNonZero || c != '0';
            if (!afterPoint && seenNonZero) ++integerDigits;
            if (afterPoint && !seenNonZero) ++fractionZeros;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else {
            break;
        }
    }
    // ".5" and "5." both pass, while a lone "." or a lone sign has no digit and fails.
    if (mantissaDigits == 0) return false;
    long long exponent = 0;
    if (i < s.size()) {
        if (s[i] != 'e' && s[i] != 'E') return false;
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        if (i == s.size()) return false;
        for (; i < s.size(); ++i) {
            if (!IsDigit(s[i])) return false;
            // Digits stop accumulating once the exponent reaches 100000000, so a very long
            // exponent cannot overflow; the sign and rough size are all that matter later.
            if (exponent < 100000000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    allZero = !seenNonZero;
    // "123.4" has three integer digits and gives 2; "0.00123" has two fraction zeros and gives -3.
    // For an all-zero mantissa the result means nothing, so callers test `allZero` first.
    magnitude = (integerDigits > 0 ? integerDigits - 1 : -(fractionZeros + 1)) + exponent;
    return true;
}

}  // namespace

void AppendDouble(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    // Negative zero compares equal to 0 too, so its sign is dropped here.
    if (value == 0) {
        out += '0';
        return;
    }
    // "-d.dddddddddddddde+ddd": the value correctly rounded to 15 significant digits.
    char buffer[40];
    // The longest text is 22 characters, and format_to_n adds no terminator, so the length comes
    // from `end`.
    const auto end = fmt::format_to_n(buffer, sizeof buffer, "{:.{}e}", value, kSignificantDigits - 1).out;
    std::string_view text(buffer, size_t(end - buffer));
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);

    char digits[kSignificantDigits];
    int count = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (IsDigit(text[i])) digits[count++] = text[i];
    int exponent = 0;
    // std::from_chars accepts a leading "-" but not a "+", so the plus sign is stepped over.
    std::from_chars(text.data() + i + 1 + (text[i + 1] == '+'), text.data() + text.size(), exponent);
    // Trailing zeros go, but one digit always stays: 100 leaves the digit "1" with exponent 2.
    while (count > 1 && digits[count - 1] == '0')
        --count;

    if (negative) out += '-';
    if (exponent > -5 && exponent < 15) {
        // 1234.5 has digits "12345" and exponent 3, so four digits go before the point and "5"
        // after it. For 100 the missing places are filled with zeros.
        if (exponent >= 0) {
            for (int d = 0; d <= exponent; ++d)
                out += d < count ? digits[d] : '0';
            if (count > exponent + 1) {
                out += '.';
                out.append(digits + exponent + 1, size_t(count - exponent - 1));
            }
        } else {
            // 0.00012 has exponent -4: three zeros follow the point, then the digits "12".
            out += "0.";
            out.append(size_t(-exponent - 1), '0');
            out.append(digits, size_t(count));
        }
        return;
    }
    out += digits[0];
    if (count > 1) {
        out += '.';
        out.append(digits + 1, size_t(count - 1));
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    fmt::format_to(std::back_inserter(out), "{}", magnitude);
}

std::string FormatDouble(double value) {
    std::string out;
    AppendDouble(out, value);
    return out;
}

bool ParseDouble(std::string_view text, double& out) {
    text = TrimBlanks(text);
    if (engine::EqualsIgnoreCase(text, "NaN")) {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (engine::EqualsIgnoreCase(text, "Infinity") || engine::EqualsIgnoreCase(text, "+Infinity")) {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (engine::EqualsIgnoreCase(text, "-Infinity")) {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    bool allZero = false;
    long long magnitude = 0;
    // Checking before the "+" is removed keeps "+-5" out, and words such as "inf", which
    // std::from_chars would accept, are refused as well. Success also means the text is not empty,
    // so front() below is valid.
    if (!CheckNumberShape(text, allZero, magnitude)) return false;
    const bool negative = text.front() == '-';
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars leaves `value` untouched here and does not say which end was passed.
    // "1e-400" has magnitude -400 and becomes zero; "1e400" becomes the largest double.
    if (ec == std::errc::result_out_of_range) {
        if (allZero || magnitude < 0) {
            value = negative ? -0.0 : 0.0;
        } else {
            value = negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
        }
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

// For example, 0.1 + 0.2 comes back as exactly the double nearest 0.3, and negative zero comes
// back as positive zero.
double RoundTripDouble(double value) {
    std::string text;
    AppendDouble(text, value);
    double back = 0;
    ParseDouble(text, back);
    return back;
}

}  // namespace engine
