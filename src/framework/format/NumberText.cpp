/*
 * Numbers become text in three steps: conversion to decimal digits with an exponent, rounding on
 * that digit string, then layout. Integers enter exactly through FromInteger; floating values
 * enter through FromFloating, already limited to 7 or 15 digits, once NaN and infinities are dealt
 * with. ParseStandard decides whether FormatDecimal lays out a letter format itself or passes the
 * string on to the custom-pattern code. Rounding must precede layout, because the layout helpers
 * only copy digits and fill in zeros. Hexadecimal skips the decimal form and prints the integer's
 * bits.
 */
#include "framework/format/NumberText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace Kestrel::NumberText {
namespace {

constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
constexpr int kMaxPrecision = 99;

// value = sign × 0.digits × 10^exponent; digits has no leading or trailing zeros, empty for 0.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Counts the digits before the decimal point: 1234.5 is "12345" with exponent 4, and 0.05 is
    // "5" with exponent -1.
    int exponent = 0;
    bool IsZero() const { return digits.empty(); }
};

// Dropping trailing zeros leaves the value unchanged, since the exponent is counted from the front
// of the digits. Zero ends up with exponent 0, its one accepted form.
void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

// Takes the digits and the decimal exponent of a scientific text ("1.2345e+06").
void ReadScientific(std::string_view text, Decimal& d) {
    // The text must contain an 'e'; both callers pass scientific output of a finite, nonzero
    // value.
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    int exp10 = 0;
    // std::from_chars rejects a leading plus sign, so it is stepped over; a minus sign is
    // accepted.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exp10);
    // Scientific text has one digit before the point and Decimal has none, hence the added 1:
    // "1.2345e+06" becomes "12345" with exponent 7.
    d.exponent = exp10 + 1;
    StripTrailingZeros(d);
}

// `significant` digits, correctly rounded from the exact binary value.
Decimal FromFloating(double value, int significant) {
    Decimal d;
    d.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0.0) {
        // Negative zero loses its sign here and prints as "0".
        d.negative = false;
        return d;
    }
    d.digits.reserve(size_t(significant));
    ReadScientific(fmt::format("{:.{}e}", value, significant - 1), d);
    return d;
}

// The shortest digits that read back as the same value.
Decimal ShortestOf(double value, bool isFloat) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0.0) {
        d.negative = false;
        return d;
    }
    char buffer[64];
    // The cast back to float matters: 0.1f widened to double would need the digits
    // 0.10000000149011612, while as a float it needs just "1".
    auto result = isFloat ? std::to_chars(buffer, buffer + sizeof buffer, std::fabs(float(value)),
                                          std::chars_format::scientific)
                          : std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                          std::chars_format::scientific);
    ReadScientific(std::string_view(buffer, size_t(result.ptr - buffer)), d);
    return d;
}

Decimal FromInteger(uint64_t magnitude, bool negative) {
    Decimal d;
    if (magnitude == 0) return d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    // The exponent must be taken before the zeros are stripped: 1500 has exponent 4 and then keeps
    // the digits "15".
    d.exponent = int(d.digits.size());
    StripTrailingZeros(d);
    return d;
}

// Keeps `keep` significant digits, rounding the midpoint away from zero.
void RoundToDigits(Decimal& d, int keep) {
    if (d.IsZero() || keep >= int(d.digits.size())) return;
    // A negative count means the first digit lies at least one place below the first dropped
    // position, so the value is under half a unit and becomes zero. With 0 digits kept the code
    // goes on, because 0.5 must still round up to 1.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    // The first dropped digit alone decides; those after it cannot change the result.
    bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[size_t(i)] == '9') {
                d.digits[size_t(i)] = '0';
            } else {
                ++d.digits[size_t(i)];
                break;
            }
        }
        // The carry ran off the front. 9.99 at one decimal keeps "99", turns it into "00", gains a
        // leading '1' and exponent 2, and strips to "1", which is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    StripTrailingZeros(d);
}

// The exponent is the number of digits before the point, so 2.345 at two decimals keeps 1 + 2 = 3
// digits. For 0.004 the exponent is -2, which keeps 0 digits and gives zero.
void RoundToDecimals(Decimal& d, int decimals) {
    RoundToDigits(d, d.exponent + decimals);
}

// Digits before the point, with stripped zeros put back: "15" with exponent 4 gives "1500". A
// value below 1 gives an empty text unless minDigits asks for zeros.
std::string IntegerDigits(const Decimal& d, int minDigits) {
    std::string out;
    for (int i = 0; i < d.exponent; ++i)
        out.push_back(i < int(d.digits.size()) ? d.digits[size_t(i)] : '0');
    if (int(out.size()) < minDigits) out.insert(0, size_t(minDigits) - out.size(), '0');
    return out;
}

// Cuts without rounding, so the value must already be rounded to this many decimals. Positions
// before the first digit yield zeros: 0.05 at two decimals reads positions -1 and 0 and gives
// "05".
std::string FractionDigits(const Decimal& d, int decimals) {
    std::string out;
    out.reserve(size_t(decimals));
    for (int i = 0; i < decimals; ++i) {
        int pos = d.exponent + i;
        out.push_back(pos >= 0 && pos < int(d.digits.size()) ? d.digits[size_t(pos)] : '0');
    }
    return out;
}

std::string Grouped(const std::string& integer) {
    std::string out;
    out.reserve(integer.size() + integer.size() / 3);
    for (size_t i = 0; i < integer.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three; the test on i
        // prevents a leading comma.
        if (i > 0 && (integer.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(integer[i]);
    }
    return out;
}

// Writes the magnitude only; callers add a minus sign or parentheses.
std::string Fixed(const Decimal& rounded, int decimals, bool group) {
    std::string integer = IntegerDigits(rounded, 1);
    std::string out = group ? Grouped(integer) : integer;
    if (decimals > 0) {
        out.push_back('.');
        out += FractionDigits(rounded, decimals);
    }
    return out;
}

std::string ExponentText(int exp10, int minDigits, bool plusSign, char letter) {
    std::string out(1, letter);
    if (exp10 < 0) {
        out.push_back('-');
        exp10 = -exp10;
    } else if (plusSign) {
        out.push_back('+');
    }
    std::string digits = std::to_string(exp10);
    if (int(digits.size()) < minDigits) digits.insert(0, size_t(minDigits) - digits.size(), '0');
    return out + digits;
}

// "G": plain notation when the decimal exponent lies in (-5, precision), else "d.dddE+dd".
std::string GeneralLayout(const Decimal& d, int precision, char letter) {
    if (d.IsZero()) return "0";
    // Converts to the exponent of d.ddd notation, which is one less than the stored one.
    int exp10 = d.exponent - 1;
    std::string body;
    if (exp10 > -5 && exp10 < precision) {
        body = IntegerDigits(d, 1);
        // For 12.5 this is 3 - 2 = 1 decimal, for 0.05 it is 1 + 1 = 2. It is zero or negative for
        // whole numbers, which get no point.
        int decimals = int(d.digits.size()) - d.exponent;
        if (decimals > 0) body.append(".").append(FractionDigits(d, decimals));
    } else {
        body.push_back(d.digits[0]);
        if (d.digits.size() > 1) body.append(".").append(d.digits, 1);
        body += ExponentText(exp10, 2, true, letter);
    }
    return d.negative ? "-" + body : body;
}

// The sign is decided after rounding, so -0.001 with "F2" gives "0.00" without a minus.
std::string Signed(const Decimal& rounded, std::string body) {
    return rounded.negative && !rounded.IsZero() ? "-" + body : body;
}

// --- custom formats ("#,##0.00", "0%", "(###) ###-####") ----------------------------------------

struct Token {
    // A Literal uses text; for a Digit, ch tells the mandatory '0' from the optional '#'.
    enum Kind { Literal, Digit, Point, Group, Percent } kind;
    char ch = 0;
    std::string text;
};

// Splits a custom pattern at semicolons into token lists. There is at least one section, even if
// empty, so callers may use the first unchecked. Quoted or backslash-escaped characters become
// literals, which keeps a quoted ';' from starting a section.
std::vector<std::vector<Token>> ParseSections(std::string_view format) {
    std::vector<std::vector<Token>> sections(1);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Must be fetched anew for each character, because adding a section can move the lists in
        // memory.
        auto& tokens = sections.back();
        if (c == '\\' && i + 1 < format.size()) {
            tokens.push_back({Token::Literal, 0, std::string(1, format[++i])});
        } else if (c == '\'' || c == '"') {
            size_t end = format.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text.
            if (end == std::string_view::npos) end = format.size();
            tokens.push_back({Token::Literal, 0, std::string(format.substr(i + 1, end - i - 1))});
            i = end;
        } else if (c == ';') {
            sections.emplace_back();
        } else if (c == '0' || c == '#') {
            tokens.push_back({Token::Digit, c, {}});
        } else if (c == '.') {
            tokens.push_back({Token::Point, c, {}});
        } else if (c == ',') {
            tokens.push_back({Token::Group, c, {}});
        } else if (c == '%') {
            tokens.push_back({Token::Percent, c, {}});
        } else {
            tokens.push_back({Token::Literal, 0, std::string(1, c)});
        }
    }
    return sections;
}

// Works in two passes: the first counts placeholders and finds scaling and grouping, the second
// writes tokens using the rounded digits. Everything must be counted first, since a percent sign
// or comma late in the pattern changes the digits written at its start.
std::string CustomFormat(Decimal value, const std::vector<Token>& tokens, bool autoSign) {
    // Layout of the placeholders.
    int intPlaceholders = 0, firstZero = -1, decimals = 0, lastZeroDecimal = 0, percents = 0;
    bool seenPoint = false, grouping = false;
    int scaleThousands = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == Token::Digit) {
            if (!seenPoint) {
                // The leftmost '0' makes each integer place to its right mandatory: "#0##" has 4
                // places with the first zero at 1, so at least 3 digits.
                if (t.ch == '0' && firstZero < 0) firstZero = intPlaceholders;
                ++intPlaceholders;
            } else {
                ++decimals;
                if (t.ch == '0') lastZeroDecimal = decimals;
            }
        } else if (t.kind == Token::Point) {
            seenPoint = true;
        } else if (t.kind == Token::Percent) {
            ++percents;
        } else if (t.kind == Token::Group && !seenPoint) {
            // A comma between integer placeholders turns on grouping; one with digits only before
            // it divides by 1000, so "0,," shows millions. One with no digit before it has no
            // effect.
            bool digitBefore = false, digitAfter = false;
            for (size_t j = 0; j < i; ++j)
                digitBefore |= tokens[j].kind == Token::Digit;
            for (size_t j = i + 1; j < tokens.size() && tokens[j].kind != Token::Point; ++j)
                digitAfter |= tokens[j].kind == Token::Digit;
            if (digitBefore && digitAfter)
                grouping = true;
            else if (digitBefore)
                ++scaleThousands;
        }
    }
    // Scaling shifts the exponent, so no digits are lost. It must come before rounding: 0.125 with
    // "0.0%" becomes 12.5 and then rounds, where rounding first would give 10.0%. Zero is skipped
    // to keep its exponent at 0.
    if (!value.IsZero()) value.exponent += 2 * percents - 3 * scaleThousands;
    RoundToDecimals(value, decimals);
    int minInt = firstZero < 0 ? 0 : intPlaceholders - firstZero;
    std::string integer =
        value.exponent > 0 ? IntegerDigits(value, minInt) : std::string(size_t(minInt), '0');
    std::string fraction = FractionDigits(value, decimals);
    // Optional trailing zeros go, down to the last mandatory decimal: with "0.0#", 1.5 gives "1.5"
    // and 2 gives "2.0".
    while (int(fraction.size()) > lastZeroDecimal && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    std::string out;
    if (autoSign && value.negative && !value.IsZero()) out.push_back('-');
    int intSeen = 0, fracSeen = 0;
    bool inFraction = false;
    const int intLen = int(integer.size());
    for (const Token& t : tokens) {
        switch (t.kind) {
            case Token::Literal:
                out += t.text;
                break;
            case Token::Percent:
                out.push_back('%');
                break;
            case Token::Group:
                break;
            case Token::Point:
                // The point is dropped when no decimals remain, so 3 with "0.##" gives "3".
                if (!inFraction && !fraction.empty()) out.push_back('.');
                inFraction = true;
                break;
            case Token::Digit:
                if (inFraction) {
                    if (fracSeen < int(fraction.size())) out.push_back(fraction[size_t(fracSeen)]);
                    ++fracSeen;
                    break;
                }
                if (grouping) {
                    // The whole grouped number is written at the first integer placeholder and the
                    // others write nothing, so literals between them follow the number.
                    if (intSeen == 0) out += Grouped(integer);
                } else {
                    // Digits are matched to placeholders from the right, and the first placeholder
                    // also takes any surplus in front. 1234 with "0-0" has index 2 at the first
                    // place, so it writes "12" and "3", then "-" and "4": "123-4".
                    int fromRight = intPlaceholders - 1 - intSeen;
                    int index = intLen - 1 - fromRight;
                    if (intSeen == 0 && index > 0) out += integer.substr(0, size_t(index));
                    if (index >= 0) out.push_back(integer[size_t(index)]);
                }
                ++intSeen;
                break;
        }
    }
    return out;
}

// Picks a section by the value before rounding: the first for positive numbers, the second for
// negative ones, the third for zero. With fewer sections, the first stands in for those left out.
bool FormatCustom(const Decimal& value, std::string_view format, std::string& out) {
    auto sections = ParseSections(format);
    if (sections.size() > 3) sections.resize(3);
    if (sections.size() >= 3 && value.IsZero()) return out = CustomFormat(value, sections[2], false), true;
    if (sections.size() >= 2 && value.negative && !value.IsZero()) {
        Decimal magnitude = value;
        // The second section supplies its own sign marks: "0;(0)" shows -5 as "(5)".
        magnitude.negative = false;
        out = CustomFormat(magnitude, sections[1], false);
        return true;
    }
    out = CustomFormat(value, sections[0], true);
    return true;
}

struct Standard {
    char letter;
    // Empty when no digits follow the letter; each format then applies its own default.
    std::optional<int> precision;
};

// A standard format is one letter and up to two digits; nullopt means a custom format.
std::optional<Standard> ParseStandard(std::string_view format, bool& invalid) {
    invalid = false;
    if (format.empty()) return Standard{'G', std::nullopt};
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    for (size_t i = 1; i < format.size(); ++i)
        if (format[i] < '0' || format[i] > '9') return std::nullopt;
    if (format.size() == 1) return Standard{c, std::nullopt};
    int precision = 0;
    std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    // The length test also catches digit runs too long for int, for which from_chars leaves
    // precision at 0.
    if (format.size() > 3 || precision > kMaxPrecision) {
        invalid = true;
        return std::nullopt;
    }
    return Standard{c, precision};
}

// Shared by integers and fractions. `digits` is the significant digits the type carries (0 for
// integers, which are exact).
bool FormatDecimal(const Decimal& exact, int digits, bool isInteger, bool isFloat, double raw,
                   std::string_view format, std::string& out) {
    bool invalid = false;
    auto standard = ParseStandard(format, invalid);
    if (invalid) return false;
    Decimal value = exact;
    if (!standard) return FormatCustom(value, format, out);
    // Clearing this bit turns an ASCII lowercase letter into uppercase.
    char upper = char(standard->letter & ~0x20);
    int p = standard->precision.value_or(-1);
    switch (upper) {
        case 'F':
        case 'N': {
            int decimals = p < 0 ? 2 : p;
            RoundToDecimals(value, decimals);
            out = Signed(value, Fixed(value, decimals, upper == 'N'));
            return true;
        }
        case 'P': {
            int decimals = p < 0 ? 2 : p;
            // Multiplies by 100 before rounding, so the decimals count for the percentage: 0.1234
            // becomes 12.34.
            if (!value.IsZero()) value.exponent += 2;
            RoundToDecimals(value, decimals);
            out = Signed(value, Fixed(value, decimals, true) + " %");
            return true;
        }
        case 'C': {
            int decimals = p < 0 ? 2 : p;
            RoundToDecimals(value, decimals);
            std::string body = std::string("$").append(Fixed(value, decimals, true));
            // A negative amount is put in parentheses in place of a minus: -1234.5 gives
            // "($1,234.50)".
            out = value.negative && !value.IsZero() ? "(" + body + ")" : body;
            return true;
        }
        case 'E': {
            int decimals = p < 0 ? 6 : p;
            // One digit before the point plus the decimals: 1234.5 with "E3" keeps 4 digits and
            // gives "1.235E+003".
            RoundToDigits(value, decimals + 1);
            std::string mantissa = value.IsZero() ? "0" : std::string(1, value.digits[0]);
            if (decimals > 0) {
                mantissa.push_back('.');
                for (int i = 1; i <= decimals; ++i)
                    mantissa.push_back(i < int(value.digits.size()) ? value.digits[size_t(i)] : '0');
            }
            int exp10 = value.IsZero() ? 0 : value.exponent - 1;
            out = Signed(value, mantissa + ExponentText(exp10, 3, true, standard->letter));
            return true;
        }
        case 'G': {
            char e = standard->letter == 'g' ? 'e' : 'E';
            if (isInteger) {
                if (p > 0) {
                    RoundToDigits(value, p);
                    out = GeneralLayout(value, p, e);
                } else {
                    // The limit is far above the 20 digits a 64-bit integer can have, so the
                    // exponent form is not reached.
                    out = GeneralLayout(value, 1 << 20, e);
                }
                return true;
            }
            int precision = p <= 0 ? digits : std::min(p, isFloat ? 9 : 17);
            // The value holds just the default digits, so a higher precision must be read again
            // from raw: 0.1 with "G17" gives 0.10000000000000001. The caps of 9 and 17 are enough
            // to tell any two floats or doubles apart.
            Decimal d = p > digits ? FromFloating(raw, precision) : value;
            RoundToDigits(d, precision);
            out = GeneralLayout(d, precision, e);
            return true;
        }
        case 'R': {
            if (isInteger) {
                out = GeneralLayout(value, 1 << 20, 'E');
                return true;
            }
            Decimal d = ShortestOf(raw, isFloat);
            out = GeneralLayout(d, isFloat ? kFloatDigits : kDoubleDigits, 'E');
            return true;
        }
        case 'D': {
            if (!isInteger) return false;
            // The precision is a minimum width without the sign: -42 with "D5" gives "-00042". The
            // lower bound of 1 lets zero print as "0".
            std::string body = IntegerDigits(value, std::max(p, 1));
            out = Signed(value, body);
            return true;
        }
        default:
            return false;  // "X" on a fraction, or an unknown letter
    }
}

bool FormatFloating(double raw, int digits, bool isFloat, std::string_view format, std::string& out) {
    // NaN and infinities are answered before the format string is read, so they succeed with any
    // format. They must not reach FromFloating, whose scientific text they lack.
    if (std::isnan(raw)) return out = "NaN", true;
    if (std::isinf(raw)) return out = raw > 0 ? "Infinity" : "-Infinity", true;
    // Limiting the digits first makes later rounding act on the decimal number as usually shown:
    // 2.675 is stored slightly below that value, yet becomes "2675" here and gives "2.68" with
    // "F2".
    Decimal value = FromFloating(raw, digits);
    return FormatDecimal(value, digits, false, isFloat, raw, format, out);
}

// Prints the 64-bit pattern, so a negative integer appears in two's complement and -1 gives
// sixteen F's. The letter's case sets the case of the digits and the precision pads with zeros:
// 255 with "X4" gives "00FF".
bool FormatHex(uint64_t bits, std::string_view format, std::string& out) {
    bool invalid = false;
    auto standard = ParseStandard(format, invalid);
    if (!standard) return false;
    std::string body = standard->letter == 'x' ? fmt::format("{:x}", bits) : fmt::format("{:X}", bits);
    int p = standard->precision.value_or(0);
    if (int(body.size()) < p) body.insert(0, size_t(p) - body.size(), '0');
    out = body;
    return true;
}

// Accepts the letter alone or followed only by digits; something like "X2y" is left to the custom
// formats.
bool IsHexFormat(std::string_view format) {
    return !format.empty() && (format[0] == 'x' || format[0] == 'X') &&
           format.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

}  // namespace

std::string General(double value) {
    std::string out;
    FormatFloating(value, kDoubleDigits, false, "G", out);
    return out;
}

std::string General(float value) {
    // Widening to double is exact, and 7 digits hide the binary tail, so 0.1f prints as "0.1".
    std::string out;
    FormatFloating(value, kFloatDigits, true, "G", out);
    return out;
}

bool Format(double value, std::string_view format, std::string& out) {
    return FormatFloating(value, kDoubleDigits, false, format, out);
}

bool Format(float value, std::string_view format, std::string& out) {
    return FormatFloating(value, kFloatDigits, true, format, out);
}

bool Format(int64_t value, std::string_view format, std::string& out) {
    // Hexadecimal must be taken out first, since FormatDecimal refuses this letter.
    if (IsHexFormat(format)) return FormatHex(uint64_t(value), format, out);
    // Negating in unsigned arithmetic gives the right magnitude even for the smallest int64_t,
    // whose negation would overflow as a signed value.
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    // The conversion to double may lose digits, but raw is read only in the branches for
    // non-integers.
    return FormatDecimal(FromInteger(magnitude, value < 0), 0, true, false, double(value), format, out);
}

bool Format(uint64_t value, std::string_view format, std::string& out) {
    if (IsHexFormat(format)) return FormatHex(value, format, out);
    return FormatDecimal(FromInteger(value, false), 0, true, false, double(value), format, out);
}

}  // namespace Kestrel::NumberText
