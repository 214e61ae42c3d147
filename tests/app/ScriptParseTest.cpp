/*
 * Tests the script parser on its own, without starting the game. A table of single lines covers
 * each kind of command and the messages for bad ones, and each line must give either one command
 * or one error. The tests after it take whole scripts, checking the order of the commands, the
 * line numbers and the arguments that are kept. The last one checks how ParseTarget splits a
 * target into a window and either a field or a path.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/script/Script.h"

using kestrel::ParseScript;
using kestrel::ParseTarget;
using kestrel::ScriptCommand;
using kestrel::ScriptTarget;
using Kind = kestrel::ScriptCommand::Kind;

namespace {

// For a good line kind is compared and errorPart is ignored; for a bad line it is the other way
// round, so the kind given there has no effect.
struct LineCase {
    const char* line;
    bool ok;
    Kind kind;
    const char* errorPart;  // for a bad line: a piece of the message
};

class ScriptLines : public ::testing::TestWithParam<LineCase> {};

// A test name from the line's letters and digits, with its place in the table to keep it unique.
std::string LineName(const ::testing::TestParamInfo<LineCase>& info) {
    // GoogleTest accepts only letters, digits and underscores in these names, so the rest is
    // dropped. The line "at -1 quit" at index 10 becomes "10_at1quit"; without the index, lines
    // that differ just in signs would collide.
    std::string name = std::to_string(info.index) + "_";
    // The cast is needed because isalnum is undefined for negative values, which the bytes of the
    // Chinese debug command can be where char is signed.
    for (const char* c = info.param.line; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

TEST_P(ScriptLines, ParseAsExpected) {
    const LineCase& c = GetParam();
    const auto script = ParseScript(c.line);
    if (c.ok) {
        // The message reads errors[0] only when the check fails, and then there is at least one
        // error to read.
        ASSERT_TRUE(script.errors.empty()) << c.line << ": " << script.errors[0].message;
        ASSERT_EQ(script.commands.size(), 1u) << c.line;
        EXPECT_EQ(script.commands[0].kind, c.kind) << c.line;
    } else {
        EXPECT_TRUE(script.commands.empty()) << c.line;
        // ASSERT stops the test here, since the lines below index errors[0].
        ASSERT_EQ(script.errors.size(), 1u) << c.line;
        EXPECT_EQ(script.errors[0].line, 1);
        EXPECT_NE(script.errors[0].message.find(c.errorPart), std::string::npos)
            << c.line << " -> " << script.errors[0].message;
    }
}

// Some neighbours mark the limits: 0 is a valid start time but not a valid hold time,
// "startup+1.5" is accepted while "startup-1" is not, and nan is refused as a time although number
// parsers commonly read it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLines,
    ::testing::Values(LineCase{"at 1 tap MainWindow.mFreeRunner", true, Kind::Tap, ""},
                      LineCase{"at 0 tap MainWindow/rectBottom/btnBalls", true, Kind::Tap, ""},
                      LineCase{"at 2.5 hold MainWindow.mFreeMerge 0.8", true, Kind::Hold, ""},
                      LineCase{"at 3 print cash summon_price summon.state", true, Kind::Print, ""},
                      LineCase{"at 4 screenshot out/main.png", true, Kind::Screenshot, ""},
                      LineCase{"at 5 debug 加钱-Q", true, Kind::Debug, ""},
                      LineCase{"at 6 language English", true, Kind::Language, ""},
                      LineCase{"  at 7 quit   # the end", true, Kind::Quit, ""},
                      LineCase{"tap MainWindow.mFreeRunner", false, Kind::Tap, "expected \"at SECONDS"},
                      LineCase{"at soon tap MainWindow.mFreeRunner", false, Kind::Tap, "not a number"},
                      LineCase{"at -1 quit", false, Kind::Quit, "not a number"},
                      LineCase{"at nan quit", false, Kind::Quit, "not a number"},
                      LineCase{"at 1", false, Kind::Quit, "expected a command"},
                      LineCase{"at 1 jump", false, Kind::Quit, "unknown command \"jump\""},
                      LineCase{"at 1 tap", false, Kind::Tap, "tap takes one TARGET"},
                      LineCase{"at 1 tap MainWindow", false, Kind::Tap, "is not a target"},
                      LineCase{"at 1 tap .mField", false, Kind::Tap, "is not a target"},
                      LineCase{"at 1 tap Main;Window.m", false, Kind::Tap, "is not a target"},
                      LineCase{"at 1 hold MainWindow.mFreeMerge", false, Kind::Hold, "TARGET and SECONDS"},
                      LineCase{"at 1 hold MainWindow.mFreeMerge 0", false, Kind::Hold, "positive"},
                      LineCase{"at 1 print", false, Kind::Print, "at least one NAME"},
                      LineCase{"at startup+1.5 tap FirstStartTip.btnAgree", true, Kind::Tap, ""},
                      LineCase{"at startup+ quit", false, Kind::Quit, "not a number"},
                      LineCase{"at startup-1 quit", false, Kind::Quit, "not a number"},
                      LineCase{"at 1 screenshot", false, Kind::Screenshot, "takes one FILE"},
                      LineCase{"at 1 language", false, Kind::Language, "takes one NAME"},
                      LineCase{"at 1 debug", false, Kind::Debug, "takes a COMMAND"},
                      LineCase{"at 1 quit now", false, Kind::Quit, "nothing after"}),
    LineName);

TEST(Script, RunsByTimeThenByLineAndReportsBadLinesByNumber) {
    // Blank and comment lines give no command but still count for the numbering, so the bad line
    // is number 5. The last line ends in "\r\n" and must parse like the others.
    const auto script = ParseScript(
        "# a comment line\n"
        "\n"
        "at 2 print cash\n"
        "at 1 tap MainWindow.mFreeRunner\n"
        "nonsense here\n"
        "at 1 print layout   # same moment: after the tap\n"
        "at 0.5 quit\r\n");
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_EQ(script.errors[0].line, 5);
    ASSERT_EQ(script.commands.size(), 4u);
    EXPECT_EQ(script.commands[0].line, 7);
    EXPECT_EQ(script.commands[1].line, 4);
    EXPECT_EQ(script.commands[2].line, 6);
    EXPECT_EQ(script.commands[3].line, 3);
    // The text after # must be gone, or its words would show up as further names to print.
    EXPECT_EQ(script.commands[2].names, std::vector<std::string>{"layout"});
}

TEST(Script, KeepsTheArgumentsItNeeds) {
    const auto script = ParseScript("at 1.25 hold MainWindow.mFreeMerge 0.75\nat 3 debug 满级全部-V\n");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_DOUBLE_EQ(script.commands[0].at, 1.25);
    EXPECT_EQ(script.commands[0].target, "MainWindow.mFreeMerge");
    // The same line holds two times, so this and the check of at show that the start and the hold
    // length aren't mixed up.
    EXPECT_DOUBLE_EQ(script.commands[0].holdSeconds, 0.75);
    // The argument must come back byte for byte, non-ASCII characters included.
    EXPECT_EQ(script.commands[1].argument, "满级全部-V");
}

TEST(ScriptTargets, SplitIntoWindowAndFieldOrPath) {
    // One target is used for all the calls, so a successful parse must also clear what the one
    // before it set.
    ScriptTarget target;
    ASSERT_TRUE(ParseTarget("MainWindow.mFreeRunner", target));
    EXPECT_EQ(target.window, "MainWindow");
    EXPECT_EQ(target.field, "mFreeRunner");
    EXPECT_TRUE(target.path.empty());

    ASSERT_TRUE(ParseTarget("MainWindow/rectBottom/btnBalls", target));
    EXPECT_EQ(target.window, "MainWindow");
    // The previous call filled field, so this fails if an old value is left behind.
    EXPECT_TRUE(target.field.empty());
    EXPECT_EQ(target.path, (std::vector<std::string>{"rectBottom", "btnBalls"}));

    // A child named with a dot stays a path.
    ASSERT_TRUE(ParseTarget("CoinWindow/Fx.Root/Text (TMP)", target));
    EXPECT_EQ(target.window, "CoinWindow");
    // The dot inside a path step doesn't start a field, and spaces and brackets in a child's name
    // are kept.
    EXPECT_EQ(target.path, (std::vector<std::string>{"Fx.Root", "Text (TMP)"}));

    // An empty last step, an empty step in the middle, an empty field and a window name that
    // starts with a digit are each refused.
    EXPECT_FALSE(ParseTarget("MainWindow/", target));
    EXPECT_FALSE(ParseTarget("MainWindow//btn", target));
    EXPECT_FALSE(ParseTarget("MainWindow.", target));
    EXPECT_FALSE(ParseTarget("1Window.mField", target));
}

}  // namespace
