/*
 * Pins down how doubles turn into text and back. One table is run through FormatDouble, another
 * through ParseDouble, and a list of bad texts must be refused. A random sweep then joins the two
 * directions and brings in RoundTripDouble, which has to leave a value alone once it has been
 * through 15-digit text. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/store/DoubleText.h"

using engine::FormatDouble;
using engine::ParseDouble;

namespace {

struct FormatCase {
    double value;
    const char* text;
};

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Plain notation covers magnitudes from 0.0001 up to below 1E+15; outside that the exponent form
// takes over, with a sign and at least two exponent digits. Trailing zeros go: the smallest normal
// double rounds to 2.22507385850720 and prints as 2.2250738585072E-308. 0.1 + 0.2 is
// 0.30000000000000004, which 15 digits bring back to 0.3.
const FormatCase kFormatCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {1, "1"},
    {-1.5, "-1.5"},
    {0.1, "0.1"},
    {0.1 + 0.2, "0.3"},
    {1.0 / 3, "0.333333333333333"},
    {2.0 / 3, "0.666666666666667"},
    {-2.0 / 3, "-0.666666666666667"},
    {100, "100"},
    {12345.6789, "12345.6789"},
    {0.1234567890123456, "0.123456789012346"},
    {1e14, "100000000000000"},
    {123456789012345.0, "123456789012345"},
    {123456789012345.6, "123456789012346"},
    {999999999999999.0, "999999999999999"},
    {999999999999999.9, "1E+15"},  // rounding to 15 digits carries into the next exponent
    {1e15, "1E+15"},
    {-1e15, "-1E+15"},
    {1.5e15, "1.5E+15"},
    {9007199254740992.0, "9.00719925474099E+15"},
    {123456789012345678.0, "1.23456789012346E+17"},
    {-123456789012345678.0, "-1.23456789012346E+17"},
    {1.23456789012346e20, "1.23456789012346E+20"},
    {1e100, "1E+100"},
    {0.0001, "0.0001"},
    {0.00012345, "0.00012345"},
    {0.0000999999999999999, "9.99999999999999E-05"},
    {1e-5, "1E-05"},
    {-1e-5, "-1E-05"},
    {1.5e-5, "1.5E-05"},
    {1e-10, "1E-10"},
    {kMax, "1.79769313486232E+308"},
    {-kMax, "-1.79769313486232E+308"},
    {std::numeric_limits<double>::min(), "2.2250738585072E-308"},
    {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    {kInf, "Infinity"},
    {-kInf, "-Infinity"},
    {std::numeric_limits<double>::quiet_NaN(), "NaN"},
};

TEST(DoubleTextTest, FormatsWithFifteenSignificantDigits) {
    for (const auto& c : kFormatCases)
        EXPECT_EQ(FormatDouble(c.value), c.text) << "value " << c.value;
}

struct ParseCase {
    const char* text;
    double value;
};

// Blanks around the number, a leading plus and a missing digit on one side of the point are
// accepted. Text too large for a double gives the largest finite one, not infinity, and text too
// small gives 0; both still count as parsed.
const ParseCase kParseCases[] = {
    {"0", 0},
    {"0.3", 0.3},
    {"-1.5", -1.5},
    {"1E+15", 1e15},
    {"1.23456789012346E+20", 1.23456789012346e20},
    {"1E-05", 1e-5},
    {"1e5", 1e5},
    {"  42\t", 42},
    {"+7", 7},
    {".5", 0.5},
    {"5.", 5},
    {"123456789012345", 123456789012345.0},
    {"Infinity", kInf},
    {"-Infinity", -kInf},
    {"4.94065645841247E-324", std::numeric_limits<double>::denorm_min()},
    // The 15-digit text of the largest double lies just past it: it reads back as the largest double.
    {"1.79769313486232E+308", kMax},
    {"-1.79769313486232E+308", -kMax},
    {"1E+400", kMax},
    {"1E-400", 0},
};

TEST(DoubleTextTest, ParsesNumberText) {
    for (const auto& c : kParseCases) {
        // No row expects this value, so a parse that reports success without writing `out` is
        // caught.
        double out = -12345;
        ASSERT_TRUE(ParseDouble(c.text, out)) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
    double nan = 0;
    ASSERT_TRUE(ParseDouble("NaN", nan));
    // NaN is unequal to itself, so the EXPECT_EQ used for the table could not pass for it.
    EXPECT_TRUE(std::isnan(nan));
}

TEST(DoubleTextTest, RefusesTextThatIsNotANumber) {
    // Stricter than strtod, which takes "0x10", "inf" and "nan(1)" whole and reads "12abc" up to
    // the letters.
    for (const char* text : {"", " ", "abc", "1,000", "1.2.3", "1e", "e5", "1E+", "--1", "+-1", "0x10", "inf",
                             "12abc", "1 2", ".", "-", "nan(1)"}) {
        double out = 77;
        EXPECT_FALSE(ParseDouble(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, 77) << "left alone on failure: " << text;
    }
}

// Whatever the value, its text reads back to a value with the same text, and to the value itself
// when that has at most 15 significant digits.
TEST(DoubleTextTest, TextReadsBackToTheSameText) {
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    // The range overshoots both ends on purpose: 1E-330 is already 0 as a double, while 5 times
    // 1E+308 overflows to infinity and is skipped below.
    std::uniform_int_distribution<int> exponent(-330, 308);
    for (int i = 0; i < 20000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        if (!std::isfinite(value)) continue;
        const std::string text = FormatDouble(value);
        double back = 0;
        ASSERT_TRUE(ParseDouble(text, back)) << text;
        // Texts are compared, not values: 1.0 / 3 reads back as 0.333333333333333, a different
        // double with the same text.
        EXPECT_EQ(FormatDouble(back), text) << value;
        EXPECT_EQ(engine::RoundTripDouble(back), back) << text;
    }
    for (double exact : {0.3, 1e15, 1e-5, 123456789012345.0, 0.000123, -98765.4321}) {
        EXPECT_EQ(engine::RoundTripDouble(exact), exact);
    }
}

}  // namespace
