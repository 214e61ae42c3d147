#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Kestrel {

// The older short-number helpers of the framework.
class NumberUtil {
public:
    // Index 14 repeats "T", as it always has.
    static constexpr std::array<std::string_view, 15> numStr = {"",   "K", "M", "B", "T",  "Qa", "Q", "Sx",
                                                                "Sp", "O", "N", "D", "Ud", "Du", "T"};

    // Below 10000 the rounded number; else the leading part cut to 0, 1 or 2 decimals and a unit of
    // numStr. Defined below 10^45; larger amounts and NaN come back as their plain number text.
    static std::string abridge(double num);

    static float toFixedDecimal(float e, int t);
    static float mul(float a, float b) { return a * b; }
    static float div(float a, float b) { return a / b; }
    static float add(float a, float b) { return a + b; }
    static float sub(float a, float b) { return a - b; }
    static float max(float a, float b) { return a > b ? a : b; }
    static bool lessThan(float a, float b) { return a < b; }
    static bool greaterThan(float a, float b) { return a > b; }
    static bool equals(float a, float b) { return a == b; }

    // The remainder of a by |b|, never negative (-1 mod 3 = 2); a itself when b is 0.
    static int Mod(int a, int b);
    // "00" for 0, "0" + t up to 9, else t.
    static std::string TimeValue(int t);
};

}  // namespace Kestrel
