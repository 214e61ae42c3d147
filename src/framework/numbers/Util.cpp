/*
 * Turns amounts, ratios, durations and byte counts into display texts, parses numbers back, and
 * supplies random draws, local time and significant-digit rounding. The cash and percent texts
 * round first, then print through integers while the value is small enough and through general
 * floating-point text beyond that. The Append functions write onto the caller's string, so a
 * longer text can be built in one buffer. No state is kept here between calls; the random
 * functions draw from the engine's generator and the clock functions read the game clock.
 */
#include "framework/numbers/Util.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/numbers/DigitText.h"

namespace Kestrel::Util {
namespace {

// Below this limit a double holds whole numbers exactly and the cast to int64_t stays in range.
constexpr double kIntegralTextLimit = 1e15;
// Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr double kUnixEpochFromYearOne = 62135596800.0;

// Expects a value that is already rounded, because the cast would cut off a fraction. It also
// drops the sign of a negative zero, so ceil(-0.5) prints as 0.
void AppendWholeOrGeneral(std::string& out, double value) {
    if (std::fabs(value) < kIntegralTextLimit)
        AppendInteger(out, int64_t(value));
    else
        AppendGeneralText(out, value);
}

void AppendTwoDigits(std::string& out, int64_t v) {
    out += char('0' + v / 10 % 10);
    out += char('0' + v % 10);
}

}  // namespace

void AppendShortStr(std::string& out, double num, bool showDecimal) {
    // Must come first: log10 and the integer casts below have no usable result for NaN or an
    // infinity.
    if (!std::isfinite(num)) {
        out += "inf";
        return;
    }
    if (num < 1000) {
        if (!showDecimal) return AppendWholeOrGeneral(out, std::ceil(num));
        double hundredths = RoundHalfEven(num * 100);
        // Every negative amount comes this way, however large, so the cast needs its own range
        // check.
        if (std::fabs(hundredths) < kIntegralTextLimit)
            return AppendScaledInteger(out, int64_t(hundredths), 2);
        return AppendGeneralText(out, hundredths / 100);
    }
    // h is the power of ten of the leading digit, m the unit index and r the decimals that leave
    // three digits. For 12345, h = 4, m = 1 and r = 1; d = 12.345 becomes x = 123, which is 12.3
    // with unit "K".
    const int h = int(std::log10(num));
    const int m = h / 3;
    const int r = 3 * m - h + 2;
    const double d = num / Pow10(3 * m);
    const int64_t x = int64_t(RoundHalfEven(d * Pow10(r)));
    AppendScaledInteger(out, x, r);
    out += m < int(symbols.size()) ? symbols[size_t(m)] : std::string_view("zz");
}

std::string ShortStr(double num, bool showDecimal) {
    std::string out;
    AppendShortStr(out, num, showDecimal);
    return out;
}

std::string ShortStr(float num, bool showDecimal) {
    return ShortStr(double(num), showDecimal);
}

std::string PercentStr(double num) {
    std::string out;
    // An exact half goes to the even neighbour: 0.125 gives 12.5 and then "12%".
    double percent = RoundHalfEven(num * 100);
    if (std::isfinite(percent))
        AppendWholeOrGeneral(out, percent);
    else
        AppendGeneralText(out, percent);
    out += '%';
    return out;
}

std::string PercentStr(float num) {
    return PercentStr(double(num));
}

std::string GetTimeDesc(float _second, bool containZero) {
    // Tested on the raw value, so 0.5 or a negative input still reads "00:00" rather than the
    // dashes.
    if (_second == 0 && !containZero) return "--:--";
    // Callers pass 0 or more; anything else is shown as 0 rather than as negative digits.
    double clamped = std::isnan(_second) || _second < 0 ? 0.0 : std::fmin(double(_second), 9.2e18);
    // The fraction is dropped, and the 9.2e18 cap above keeps this cast within int64_t. For 183845
    // the parts are 2 days, 3 hours, 4 minutes and 5 seconds: "2D 3:04:05".
    const int64_t s = int64_t(clamped);
    const int64_t mm = s % 3600 / 60, ss = s % 60;
    std::string out;
    if (s >= 86400) {
        AppendInteger(out, s / 86400);
        out += "D ";
    }
    // Also true whenever days were written, so a full day shows its zero hour: "1D 0:00:00".
    if (s >= 3600) {
        AppendInteger(out, s >= 86400 ? s / 3600 % 24 : s / 3600);
        out += ':';
    }
    AppendTwoDigits(out, mm);
    out += ':';
    AppendTwoDigits(out, ss);
    return out;
}

bool TryDoubleParse(std::string_view str, double& value) {
    auto fail = [&](std::string_view why) {
        value = 0;
        engine::Log::Error("{} Error:{}", str, why);
        return false;
    };
    std::string_view text = str;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // Group separators may appear in the integer part only; the digits are copied without them.
    std::string digits;
    digits.reserve(text.size());
    bool negative = false;
    size_t i = 0;
    // The sign is taken off here and applied to the parsed result at the end.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool sawDigit = false, inInteger = true;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            sawDigit = true;
            // Group sizes are not checked: "1,234.5" and "12,34.5" both become "1234.5".
            digits += c;
        } else if (c == ',' && inInteger && sawDigit) {
            continue;
        } else if (c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-') {
            if (c != '+' && c != '-') inInteger = false;
            digits += c;
        } else {
            return fail("Input string was not in a correct format.");
        }
    }
    // A second sign must be refused here, since strtod would accept the "-5" left over from "--5".
    if (digits.empty() || digits.front() == '+' || digits.front() == '-')
        return fail("Input string was not in a correct format.");
    // The text holds only digits, signs, points and exponent marks here, so strtod reads it as
    // "en-US" whatever the C locale; it tells overflow (infinite) from underflow (tiny or zero).
    char* end = nullptr;
    errno = 0;
    double parsed = std::strtod(digits.c_str(), &end);
    // The loop checks characters, not their order; leftovers such as in "1e" or "1-2" show up as
    // text strtod did not consume.
    if (end != digits.c_str() + digits.size()) return fail("Input string was not in a correct format.");
    if (!std::isfinite(parsed)) return fail("Value was either too large or too small for a Double.");
    value = negative ? -parsed : parsed;
    return true;
}

int RangeWithMax(int min, int max) {
    // An empty or reversed range gives min without drawing.
    if (max <= min) return min;
    if (max == std::numeric_limits<int>::max()) {
        // The exclusive bound would overflow; draw from the 64-bit span instead.
        uint64_t span = uint64_t(int64_t(max) - int64_t(min) + 1);
        uint64_t draw = (uint64_t(engine::Random::NextU32()) << 32 | engine::Random::NextU32()) % span;
        return int(int64_t(min) + int64_t(draw));
    }
    return engine::Random::Range(min, max + 1);
}

double CurrentSecondsOfDouble() {
    double unixSeconds = engine::GameClock::NowSeconds();
    // Floor, not a cast, so a time before 1970 also falls in the right whole second.
    std::time_t whole = std::time_t(std::floor(unixSeconds));
    std::tm local{};
    // The offset includes daylight saving for that moment; if the conversion fails, UTC is used.
    long offset = localtime_r(&whole, &local) ? local.tm_gmtoff : 0;
    return unixSeconds + double(offset) + kUnixEpochFromYearOne;
}

int64_t CurrentSeconds() {
    return int64_t(CurrentSecondsOfDouble());
}

double Retain(double d, int n) {
    if (d == 0 || n <= 0) return 0;
    if (!std::isfinite(d)) return d;
    // Digits before the decimal point, zero or negative for small fractions. For 0.012345 it is
    // -1, so n = 3 gives 4 decimals and 0.0123.
    const int digits = int(std::floor(std::log10(std::fabs(d)))) + 1;
    if (n >= digits) {
        int decimals = n - digits;
        // With the cap, magnitudes under about 5e-16 round to 0.
        if (decimals > 15) decimals = 15;
        double scale = Pow10(decimals);
        return RoundHalfEven(d * scale) / scale;
    }
    double unit = Pow10(digits - n);
    return std::trunc(d / unit) * unit;
}

std::string BytesToReadableValue(int64_t number) {
    double unit = 1;
    for (size_t i = 0; i < suffixes.size(); ++i) {
        // A negative number passes at once and stays in bytes: -5000 gives "-5,000.00 B".
        if (double(number) / (unit * 1024) < 1) {
            double shown = double(number) / unit;
            std::string digits = fmt::format("{:.2f}", shown);
            // Group separators in the integer part ("1,023.50").
            size_t point = digits.find('.');
            size_t start = digits[0] == '-' ? 1 : 0;
            for (size_t pos = point; pos > start + 3; pos -= 3)
                digits.insert(pos - 3, 1, ',');
            digits += suffixes[i];
            return digits;
        }
        unit *= 1024;
    }
    return std::to_string(number);
}

glm::vec3 RandomLevelSpeed(float speedMin, float speedMax) {
    float x, y;
    // Points of the square outside the unit circle are redrawn, which keeps directions even. The
    // vector is not normalised, so its length may be anything from 0 to the factor's magnitude.
    do {
        x = engine::Random::Value() * 2 - 1;
        y = engine::Random::Value() * 2 - 1;
    } while (x * x + y * y > 1);
    float factor = engine::Random::Range(speedMin, speedMax);
    return {x * factor, 0.0f, y * factor};
}

}  // namespace Kestrel::Util
