/*
 * Fixes how amounts, percentages, durations and byte counts are shown, and how the parsing and
 * rounding helpers beside them behave, mostly by tables of input and expected result. The rounding
 * rules differ: small whole amounts go up, while percentages and Retain take halves to even. A
 * rule must therefore not be carried from one helper to another.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "framework/numbers/DigitText.h"
#include "framework/numbers/Util.h"

using namespace Kestrel;

namespace {

struct ShortCase {
    double num;
    bool showDecimal;
    const char* expected;
};

class ShortStrTable : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortStrTable, MatchesTheWorkedExamples) {
    const ShortCase& c = GetParam();
    EXPECT_EQ(Util::ShortStr(c.num, c.showDecimal), c.expected) << c.num;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Without decimals, amounts below 1000 are rounded up: 0.4 gives 1 and -3.2 gives -3. From 1000
// on, three digits and a symbol per power of 1000 remain, so 12345 gives 12.3K. The symbol is
// chosen before rounding, hence 999999 is 1000K and not 1M. Negative amounts get no symbol, and
// NaN and both infinities read "inf". DBL_MAX is about 179.8 * 1000^102, and entry 102 is "dt".
INSTANTIATE_TEST_SUITE_P(
    Examples, ShortStrTable,
    ::testing::Values(
        ShortCase{0, false, "0"}, ShortCase{0.4, false, "1"}, ShortCase{999.2, false, "1000"},
        ShortCase{999.5, false, "1000"}, ShortCase{-3.2, false, "-3"}, ShortCase{-12345.6, false, "-12345"},
        ShortCase{-5000, false, "-5000"}, ShortCase{-0.4, false, "0"}, ShortCase{12.345, true, "12.34"},
        ShortCase{0.125, true, "0.12"}, ShortCase{7, true, "7"}, ShortCase{1000, false, "1K"},
        ShortCase{1234, false, "1.23K"}, ShortCase{1234, true, "1.23K"}, ShortCase{12345, false, "12.3K"},
        ShortCase{123456, false, "123K"}, ShortCase{999499, false, "999K"}, ShortCase{999999, false, "1000K"},
        ShortCase{1.5e9, false, "1.5B"}, ShortCase{2.5e12, false, "2.5T"}, ShortCase{1e15, false, "1aa"},
        ShortCase{1.23456e18, false, "1.23ab"}, ShortCase{1e30, false, "1af"},
        ShortCase{DBL_MAX, false, "180dt"}, ShortCase{-1e20, false, "-1E+20"}, ShortCase{kInf, false, "inf"},
        ShortCase{-kInf, false, "inf"}, ShortCase{std::nan(""), false, "inf"},
        ShortCase{std::nan(""), true, "inf"}));

TEST(ShortStr, FloatOverloadGoesThroughDouble) {
    EXPECT_EQ(Util::ShortStr(1234.0f, false), "1.23K");
    EXPECT_EQ(Util::ShortStr(std::numeric_limits<float>::infinity(), false), "inf");
}

TEST(ShortStr, SymbolTableSkipsTheLetterE) {
    // One empty entry, four single letters and six first letters (a, b, c, d, f, g) with 26 second
    // letters each: 1 + 4 + 156 = 161. From entry 5 on, (index - 5) / 26 picks the first letter
    // and the remainder the second, so 109 gives 104 / 26 = 4 and "fa".
    EXPECT_EQ(Util::symbols.size(), 161u);
    EXPECT_EQ(Util::symbols[0], "");
    EXPECT_EQ(Util::symbols[4], "T");
    EXPECT_EQ(Util::symbols[5], "aa");
    EXPECT_EQ(Util::symbols[30], "az");
    EXPECT_EQ(Util::symbols[31], "ba");
    EXPECT_EQ(Util::symbols[108], "dz");
    EXPECT_EQ(Util::symbols[109], "fa");
    EXPECT_EQ(Util::symbols[134], "fz");
    EXPECT_EQ(Util::symbols[135], "ga");
    EXPECT_EQ(Util::symbols[160], "gz");
}

TEST(GeneralText, FormBoundaries) {
    // Fifteen significant digits are kept, which hides the tail of 0.1 + 0.2. Exponent form starts
    // at 1e15 and below 0.0001, with at least two exponent digits, and negative zero loses its
    // sign.
    struct Case {
        double value;
        const char* expected;
    } cases[] = {{1e14, "100000000000000"},
                 {1e15, "1E+15"},
                 {0.0001, "0.0001"},
                 {0.00001, "1E-05"},
                 {1.5e-7, "1.5E-07"},
                 {0.1 + 0.2, "0.3"},
                 {-2.5, "-2.5"},
                 {123456789012.5, "123456789012.5"},
                 {-0.0, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(GeneralText(c.value), c.expected) << c.value;
}

struct PercentCase {
    double num;
    const char* expected;
};

TEST(PercentStr, TiesGoToEven) {
    // 12.5 goes down to 12 but 37.5 up to 38, each to the even neighbour; 0.5 goes to 0.
    PercentCase cases[] = {{0.125, "12%"}, {0.375, "38%"}, {1, "100%"},
                           {0, "0%"},      {-0.5, "-50%"}, {0.005, "0%"}};
    for (const auto& c : cases)
        EXPECT_EQ(Util::PercentStr(c.num), c.expected) << c.num;
    // 0.125 is exact as a float too, so the tie survives the conversion.
    EXPECT_EQ(Util::PercentStr(0.125f), "12%");
}

struct TimeCase {
    float seconds;
    // Chooses what zero looks like: "00:00" when set, "--:--" when not.
    bool containZero;
    const char* expected;
};

TEST(GetTimeDesc, WorkedExamples) {
    // Fractions of a second are cut, and hours and days appear only when needed. 183845 is 2 *
    // 86400 + 3 * 3600 + 4 * 60 + 5, shown as "2D 3:04:05". Negative and NaN durations count as
    // zero.
    TimeCase cases[] = {
        {0, false, "--:--"},           {0, true, "00:00"},           {59.9f, false, "00:59"},
        {307, false, "05:07"},         {3600, false, "1:00:00"},     {3661, false, "1:01:01"},
        {86399, false, "23:59:59"},    {86400, false, "1D 0:00:00"}, {90061, false, "1D 1:01:01"},
        {183845, false, "2D 3:04:05"}, {-5, true, "00:00"},          {std::nanf(""), true, "00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(Util::GetTimeDesc(c.seconds, c.containZero), c.expected) << c.seconds;
}

TEST(TryDoubleParse, AcceptsEnUsNumbersAndRefusesTheRest) {
    // Group commas are accepted before the decimal point but not in an exponent. Overflowing
    // numbers and the words for NaN and infinity are refused, although a C parser may take them.
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"12.5", true, 12.5},  {"-3", true, -3},    {"+4e2", true, 400}, {"1,234.5", true, 1234.5},
                 {" 7 ", true, 7},      {".5", true, 0.5},   {"abc", false, 0},   {"", false, 0},
                 {"1.2.3", false, 0},   {"1e400", false, 0}, {"NaN", false, 0},   {"Infinity", false, 0},
                 {"1,5e3,0", false, 0}, {"-", false, 0}};
    for (const auto& c : cases) {
        engine::LogCapture log;
        // Starts at a value no case expects, which shows that a failed parse writes 0 and does not
        // leave the variable alone.
        double value = 99;
        EXPECT_EQ(Util::TryDoubleParse(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        if (!c.ok) {
            EXPECT_TRUE(log.Contains(std::string(c.text) + " Error:")) << c.text;
        }
    }
}

TEST(Retain, SignificantDigits) {
    // Zero has no leading digit to count from, so it is a case of its own.
    EXPECT_EQ(Util::Retain(0, 3), 0);
    EXPECT_EQ(Util::Retain(12345, 2), 12000);
    EXPECT_EQ(Util::Retain(-12345, 2), -12000);
    EXPECT_DOUBLE_EQ(Util::Retain(1.2345, 3), 1.23);
    // Counting starts at the first digit that is not zero.
    EXPECT_DOUBLE_EQ(Util::Retain(0.012345, 2), 0.012);
    EXPECT_DOUBLE_EQ(Util::Retain(2.5, 1), 2);  // half to even
    EXPECT_EQ(Util::Retain(123, 3), 123);
}

TEST(BytesToReadableValue, UnitsAndGroups) {
    EXPECT_EQ(Util::BytesToReadableValue(512), "512.00 B");
    EXPECT_EQ(Util::BytesToReadableValue(1536), "1.50 KB");
    // Still below 1024, so it stays in bytes, with a comma for the thousands.
    EXPECT_EQ(Util::BytesToReadableValue(1023), "1,023.00 B");
    EXPECT_EQ(Util::BytesToReadableValue(int64_t(1) << 50), "1.00 PB");
    // This is 1024 PB, beyond the last unit, and gives the plain number without unit or commas.
    EXPECT_EQ(Util::BytesToReadableValue(int64_t(1) << 60), "1152921504606846976");
}

TEST(SelectAndRange, Bounds) {
    EXPECT_EQ(Util::SelectMax(3, 7), 7);
    EXPECT_EQ(Util::SelectMin(3, 7), 3);
    bool sawMin = false, sawMax = false;
    // Both ends can be drawn; with this many draws, missing one by chance is practically ruled
    // out.
    for (int i = 0; i < 2000; ++i) {
        int v = Util::RangeWithMax(2, 4);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 4);
        sawMin |= v == 2;
        sawMax |= v == 4;
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(Util::RangeWithMax(5, 5), 5);
    // The upper end is included, and adding 1 to it as an int would overflow here.
    int top = Util::RangeWithMax(std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max());
    EXPECT_GE(top, std::numeric_limits<int>::max() - 1);
}

TEST(RandomLevelSpeed, StaysInTheHorizontalDisk) {
    for (int i = 0; i < 200; ++i) {
        glm::vec3 v = Util::RandomLevelSpeed(2, 3);
        EXPECT_EQ(v.y, 0);
        // The small margin allows for float rounding in the length.
        EXPECT_LE(glm::length(v), 3.0f + 1e-4f);
    }
}

}  // namespace
