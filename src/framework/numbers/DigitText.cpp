/*
 * Writes numbers as text onto the end of a caller's string, so that several pieces can share one
 * buffer. Whole values below a limit go through a plain digit loop, non-finite ones are spelled
 * out first, and the rest fall back to NumberText::General. The functions that return a string
 * wrap the appending ones. Powers of ten come from a table built on first use.
 */
#include "framework/numbers/DigitText.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "framework/format/NumberText.h"

namespace Kestrel {
namespace {

// Below this an integral double has at most 15 digits, so its integer text is the general text.
constexpr double kIntegralTextLimit = 1e15;

const std::array<double, 309>& PowersOfTen() {
    // Parsing the text "1e<k>" gives the double nearest to each power; repeated multiplication by
    // ten would gather rounding errors.
    static const std::array<double, 309> table = [] {
        std::array<double, 309> t{};
        char text[8];
        for (int k = 0; k < 309; ++k) {
            std::snprintf(text, sizeof text, "1e%d", k);
            t[size_t(k)] = std::strtod(text, nullptr);
        }
        return t;
    }();
    return table;
}

bool AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

}  // namespace

double Pow10(int k) {
    if (k < 0) return 0.0;
    if (k > 308) return std::numeric_limits<double>::infinity();
    return PowersOfTen()[size_t(k)];
}

double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

void AppendInteger(std::string& out, int64_t value) {
    char buffer[24];
    char* end = buffer + sizeof buffer;
    char* p = end;
    // Negating in unsigned arithmetic also works for the lowest int64_t, whose positive
    // counterpart does not fit the signed type.
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--p = '-';
    out.append(p, size_t(end - p));
}

void AppendScaledInteger(std::string& out, int64_t scaled, int decimals) {
    if (decimals <= 0) return AppendInteger(out, scaled);
    uint64_t magnitude = scaled < 0 ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
    uint64_t unit = 1;
    // `decimals` must not exceed 19, since 10^20 overflows 64 bits.
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    uint64_t whole = magnitude / unit, fraction = magnitude % unit;
    // The sign is written apart from the whole part, which may be 0: -5 with 2 decimals gives
    // "-0.05".
    if (scaled < 0 && magnitude != 0) out += '-';
    AppendInteger(out, int64_t(whole));
    if (fraction == 0) return;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    char digits[20];
    // Filling from the right keeps the fraction's leading zeros: 1205 with 2 decimals leaves 5,
    // written as "05", so "12.05".
    for (int i = decimals - 1; i >= 0; --i) {
        digits[i] = char('0' + fraction % 10);
        fraction /= 10;
    }
    out += '.';
    out.append(digits, size_t(decimals));
}

void AppendGeneralText(std::string& out, double value) {
    if (AppendNonFinite(out, value)) return;
    // Non-finite values have already left, so the cast stays within int64_t; negative zero prints
    // as "0".
    if (value == std::trunc(value) && std::fabs(value) < kIntegralTextLimit)
        return AppendInteger(out, int64_t(value));
    out += NumberText::General(value);
}

std::string GeneralText(double value) {
    std::string out;
    AppendGeneralText(out, value);
    return out;
}

void AppendGeneralText(std::string& out, float value) {
    if (AppendNonFinite(out, value)) return;
    if (value == std::trunc(value) && std::fabs(value) < 1e7f) return AppendInteger(out, int64_t(value));
    out += NumberText::General(value);
}

std::string GeneralText(float value) {
    std::string out;
    AppendGeneralText(out, value);
    return out;
}

}  // namespace Kestrel
