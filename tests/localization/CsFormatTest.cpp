/*
 * Compares the formatter with the text C# gives for the same composite pattern, one table row per
 * case. Good patterns must produce the exact text and log nothing, while bad ones must come back
 * unchanged with a single log entry. The last test goes straight to the number-to-text conversion
 * that a plain {0} shows for doubles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/format/CsFormat.h"
#include "framework/format/NumberText.h"

using Kestrel::CsFormat;
using Kestrel::FormatArg;

namespace {

// The arguments are stored as FormatArg, so one row can mix integers, floating-point numbers, text
// and booleans, or hold an empty argument.
struct FormatCase {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
};

class Composite : public ::testing::TestWithParam<FormatCase> {};

}  // namespace

TEST_P(Composite, FormatsLikeCSharp) {
    const FormatCase& c = GetParam();
    engine::LogCapture capture;
    EXPECT_EQ(CsFormat::Format(c.pattern, c.args), c.expected) << c.pattern;
    // A correct result is not enough: a logged complaint about a valid pattern fails the case too.
    for (const auto& line : capture.Lines())
        ADD_FAILURE() << "unexpected log line: " << line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Composite,
    ::testing::Values(FormatCase{"plain text", {}, "plain text"},
                      FormatCase{"{0} and {1}", {1, "two"}, "1 and two"},
                      FormatCase{"{1}{0}{1}", {"a", "b"}, "bab"}, FormatCase{"{{0}} is {0}", {7}, "{0} is 7"},
                      FormatCase{"GPU:{2:F1}", {0, 0, 12.345}, "GPU:12.3"}, FormatCase{"{0:F0}", {2.5}, "3"},
                      FormatCase{"{0:F0}", {0.5}, "1"}, FormatCase{"{0:F0}", {-0.4}, "0"},
                      FormatCase{"{0:f2}", {7}, "7.00"}, FormatCase{"{0:N0}", {1234567}, "1,234,567"},
                      FormatCase{"{0:N2}", {-1234.5}, "-1,234.50"}, FormatCase{"{0:D3}", {7}, "007"},
                      FormatCase{"{0:X}", {255}, "FF"}, FormatCase{"{0:x4}", {255}, "00ff"},
                      FormatCase{"{0:E2}", {12345.0}, "1.23E+004"}, FormatCase{"{0:P0}", {0.25}, "25 %"},
                      FormatCase{"{0:0%}", {0.25}, "25%"}, FormatCase{"{0:0.00}", {3.14159}, "3.14"},
                      FormatCase{"{0:#,##0}", {1234567.8}, "1,234,568"}, FormatCase{"{0:00}", {5}, "05"},
                      FormatCase{"{0:#.##}", {0.5}, ".5"},
                      FormatCase{"{0:(###) ###-####}", {5551234567LL}, "(555) 123-4567"},
                      FormatCase{"{0:0.0;(0.0)}", {-2.25}, "(2.3)"}, FormatCase{"[{0,5}]", {42}, "[   42]"},
                      FormatCase{"[{0,-5}]", {42}, "[42   ]"}, FormatCase{"{0}", {1e15}, "1E+15"},
                      FormatCase{"{0}", {0.1 + 0.2}, "0.3"}, FormatCase{"{0}", {1.5e-7}, "1.5E-07"},
                      FormatCase{"{0}", {0.0001}, "0.0001"},
                      FormatCase{"{0}", {123456789012345.0}, "123456789012345"},
                      FormatCase{"{0}", {0.1f}, "0.1"}, FormatCase{"{0}", {12345678.0f}, "1.234568E+07"},
                      FormatCase{"{0}", {true}, "True"}, FormatCase{"{0:F2}", {"text"}, "text"},
                      FormatCase{"{0}", {std::numeric_limits<double>::infinity()}, "Infinity"},
                      FormatCase{"{0}", {std::nan("")}, "NaN"}, FormatCase{"{0}", {FormatArg()}, ""},
                      FormatCase{"{0:R}", {0.1}, "0.1"}, FormatCase{"{0:G3}", {1234.5}, "1.23E+03"},
                      FormatCase{"{0}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"}));

TEST(Composite, BadPatternsComeBackUnformattedAndAreLoggedOnce) {
    struct Bad {
        const char* pattern;
        std::vector<FormatArg> args;
    };
    // The rows cover unbalanced braces, an index that is too high, negative, not a number or too
    // long for an integer, an unknown format letter, D with a fraction, a precision or width
    // beyond the limit, and braces nested in a format.
    const Bad cases[] = {{"50% off {", {}},   {"stray } brace", {}},  {"{0", {1}},
                         {"{1} of one", {1}}, {"{a}", {1}},           {"{0:Q}", {1.0}},
                         {"{0:D2}", {1.5}},   {"{0:F100}", {1.0}},    {"{0,99999999}", {1}},
                         {"{-1}", {1}},       {"{0:F{1}}", {1.0, 2}}, {"{99999999999999999999}", {1}}};
    for (const auto& c : cases) {
        // A new capture for each pattern; the two Format calls that follow must share one log
        // line, so a text shown again and again does not flood the log.
        engine::LogCapture capture;
        EXPECT_EQ(CsFormat::Format(c.pattern, c.args), c.pattern);
        EXPECT_EQ(CsFormat::Format(c.pattern, c.args), c.pattern);
        EXPECT_EQ(capture.Count("text format failed"), 1u) << c.pattern;
        std::string out, error;
        // The variant that reports failure to its caller returns false and explains it in the
        // error text.
        EXPECT_FALSE(CsFormat::TryFormat(c.pattern, c.args, out, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Composite, LargestDoubleInGroups) {
    // The value has 309 digits. The first 15 are kept, rounded from ...23157 to ...232, and the
    // other 294 are zeros, which makes 98 groups of three.
    std::string expected = "179,769,313,486,232";
    for (int i = 0; i < 98; ++i)
        expected += ",000";
    EXPECT_EQ(CsFormat::Format("{0:N0}", {std::numeric_limits<double>::max()}), expected);
}

TEST(Composite, VariadicArguments) {
    EXPECT_EQ(CsFormat::Args("{0}/{1}/{2}", 1, 2.5, "x"), "1/2.5/x");
    EXPECT_EQ(CsFormat::Args("Fac_{0}_HeroIDs", 3), "Fac_3_HeroIDs");
    // Without arguments the pattern comes back as it is.
    EXPECT_EQ(CsFormat::Args("none"), "none");
}

TEST(NumberText, GeneralTextOfDoubles) {
    struct Case {
        double value;
        const char* text;
    };
    // Plain digits are used up to 1e14, and the exponent form starts at 1e15 and, for small
    // numbers, at 1e-5. The choice follows rounding to 15 digits: 999999999999999.9 rounds up to
    // 1e15 and is therefore written as 1E+15. Negative zero loses its sign.
    for (auto [value, text] :
         {Case{0, "0"}, Case{-0.0, "0"}, Case{12.5, "12.5"}, Case{1e14, "100000000000000"},
          Case{1e15, "1E+15"}, Case{1e-5, "1E-05"}, Case{-2.5e20, "-2.5E+20"},
          Case{1.0 / 3.0, "0.333333333333333"}, Case{999999999999999.9, "1E+15"}})
        EXPECT_EQ(Kestrel::NumberText::General(value), text) << value;
}
