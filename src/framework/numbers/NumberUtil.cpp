/*
 * Shortens large amounts to a cut number with a unit letter, and holds small arithmetic and
 * padding helpers. Digits past the chosen decimals are dropped, not rounded, from 10000 up.
 */
#include "framework/numbers/NumberUtil.h"

#include <cmath>
#include <cstdint>

#include "framework/numbers/DigitText.h"

namespace Kestrel {

std::string NumberUtil::abridge(double num) {
    if (!std::isfinite(num)) return GeneralText(num);
    // Negative numbers also leave here, so log10 below sees at least 10000.
    if (num < 10000) return GeneralText(RoundHalfEven(num));
    const int c = int(std::floor(std::log10(num) / 3));
    if (c >= int(numStr.size())) return GeneralText(num);
    const double d = num / Pow10(3 * c);
    const int64_t hundredths = int64_t(std::floor(d * 100)) % 100;
    // 12345 gives c = 1 and d = 12.345, hence two decimals and "12.34K".
    const int decimals = d >= 10 ? 2 : (hundredths != 0 ? 1 : 0);
    const double scale = Pow10(decimals);
    std::string out = GeneralText(std::floor(d * scale) / scale);
    out += numStr[size_t(c)];
    return out;
}

float NumberUtil::toFixedDecimal(float e, int t) {
    float scale = std::pow(10.0f, float(t));
    return std::floor(e * scale) / scale;
}

int NumberUtil::Mod(int a, int b) {
    if (b == 0) return a;
    // Widening first lets b be the lowest int, whose absolute value does not fit an int.
    int64_t divisor = b < 0 ? -int64_t(b) : int64_t(b);
    int64_t r = int64_t(a) % divisor;
    if (r < 0) r += divisor;
    return int(r);
}

std::string NumberUtil::TimeValue(int t) {
    if (t == 0) return "00";
    std::string text;
    if (t <= 9) text += '0';
    AppendInteger(text, t);
    return text;
}

}  // namespace Kestrel
