/*
 * Plays the game through timed scripts and checks what it reports in its output. Most tests hand
 * their script to RunScript, which starts the game on a save folder of its own and returns the
 * whole output. Printed then turns the name=value lines into a map in which a later print of a
 * name replaces an earlier one, so a test that needs an early value must cut the output first.
 * Refused commands and the way a run ended are looked up in the raw text instead. Every TempDir is
 * a new game, so tests and runs share no save.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/PrintedValues.h"
#include "support/TempDir.h"

using testing_support::Printed;
using testing_support::RunGame;
using testing_support::TempDir;
using testing_support::WriteScript;

namespace {

// Writes the script beside, not inside, the "data" folder that takes the save, and quotes both
// paths for the command line. The 30 seconds are an upper limit: a script with a quit line ends
// sooner. A bad exit code is only noted with EXPECT, so the caller still gets the output and can
// go on checking it.
std::string RunScript(const TempDir& dir, const std::string& script, const std::string& flags) {
    const auto path = WriteScript(dir, "play.txt", script);
    auto run = RunGame("--headless --accept-privacy --seconds 30 " + flags + " --script '" + path.string() +
                       "' --data-dir '" + (dir.Path() / "data").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
}

// The summon price by its formula, (q² × 3 + 20 × s) × facID with q = (s − 1) ÷ 4.
double SummonPrice(int s, int facID = 1) {
    // The division drops its remainder, so q stays 0 for s = 1 to 4 and the price is plainly 20,
    // 40, 60, 80. At s = 5, q becomes 1 and the price is 3 + 100 = 103. Here s is the number of
    // the coming summon: after three summons the game should ask for SummonPrice(4).
    const int q = (s - 1) / 4;
    return (q * q * 3.0 + 20.0 * s) * facID;
}

// Every command before quit stands at 0, because the cash check below is exact and leaves no room
// for income earned between the prints.
TEST(ScriptRun, ThreeSummonsWithEnoughCashPayTheRisingPrices) {
    TempDir dir;
    const std::string output = RunScript(dir,
                                         "at 0 print income_per_s cash\n"
                                         "at 0 debug 二小时-A            # two hours of income\n"
                                         "at 0 print summon_price\n"
                                         "at 0 tap MainWindow.mFreeRunner\n"
                                         "at 0 tap MainWindow.mFreeRunner\n"
                                         "at 0 tap MainWindow.mFreeRunner\n"
                                         "at 0 print cash summon_price balls ball_levels summon.state\n"
                                         "at 0.5 quit\n",
                                         "--debug");
    // Read the first prints before the later ones replace them.
    const auto first = Printed(output.substr(0, output.find("summon_price=")));
    // Over the whole output the second print wins, so cash and summon_price here are those after
    // the three taps.
    const auto last = Printed(output);
    // A missing name would make at() throw, so the names are checked first and the output is shown
    // on failure.
    ASSERT_TRUE(first.count("income_per_s") && first.count("cash")) << output;
    const double income = std::stod(first.at("income_per_s"));
    const double cash0 = std::stod(first.at("cash"));
    EXPECT_EQ(cash0, 100.0) << "a new game starts with 100";
    // 20 + 40 + 60 = 120, still within the range where q is 0.
    const double spent = SummonPrice(1) + SummonPrice(2) + SummonPrice(3);
    EXPECT_EQ(spent, 120.0);
    ASSERT_TRUE(last.count("cash")) << output;
    // The two hours are 7200 seconds of the income printed at the start. The small tolerance
    // allows for rounding in the sums and in the printed text.
    EXPECT_NEAR(std::stod(last.at("cash")), cash0 + income * 7200.0 - spent, 1e-6) << output;
    EXPECT_EQ(std::stod(last.at("summon_price")), SummonPrice(4));
    // The ball a new game starts with and the three summoned ones, all at level 1.
    EXPECT_EQ(last.at("balls"), "4");
    EXPECT_EQ(last.at("ball_levels"), "1,1,1,1");
    EXPECT_EQ(last.at("summon.state"), "cash");
    EXPECT_NE(output.find("quit"), std::string::npos);
}

// The same script runs twice and only the flags differ. The first two taps leave 100 − 20 − 40 =
// 40, which is short of the 60 for the third. The button's state is printed before that third tap
// and the results 0.1 s after it.
TEST(ScriptRun, ACostShortButtonPlaysAVideoOrDoesNothingWithoutOne) {
    const std::string script =
        "at 0 tap MainWindow.mFreeRunner     # 20 of 100\n"
        "at 0 tap MainWindow.mFreeRunner     # 40 of the 80 left\n"
        "at 0 print summon.state\n"
        "at 0 tap MainWindow.mFreeRunner     # 60 is more than the 40 left\n"
        "at 0.1 print cash balls videos summon_price\n"
        "at 0.1 quit\n";
    {
        // Each run needs a folder of its own, or the second would continue the first one's save
        // instead of starting with 100.
        TempDir dir;
        // A video the simulated ad SDK loads and plays at once, so the free summon lands within a frame.
        const auto out = RunScript(dir, script, "--ad-sim init_ms=0,load_ms=0,video_s=0");
        const auto values = Printed(out);
        EXPECT_EQ(values.at("summon.state"), "video") << out;
        EXPECT_EQ(values.at("cash"), "40") << "the video's summon is free";
        EXPECT_EQ(values.at("balls"), "4");
        EXPECT_EQ(values.at("videos"), "1");
        // A summon paid by a video still counts towards the price, which moves on to 80 as after a
        // paid one.
        EXPECT_EQ(std::stod(values.at("summon_price")), SummonPrice(4));
    }
    {
        TempDir dir;
        const auto out = RunScript(dir, script, "--no-videos");
        const auto values = Printed(out);
        EXPECT_EQ(values.at("summon.state"), "disabled") << out;
        EXPECT_EQ(values.at("cash"), "40");
        // The first ball and the two paid summons; the third tap added nothing.
        EXPECT_EQ(values.at("balls"), "3");
        EXPECT_EQ(values.at("videos"), "0");
        EXPECT_NE(
            out.find(
                "script line 4 (tap at 0s): tap on MainWindow.mFreeRunner did nothing: not interactable"),
            std::string::npos)
            << out;
    }
}

TEST(ScriptRun, AFullBoardShowsMaxAndANonMergeableOneHidesTheMergeButton) {
    TempDir dir;
    // This has to come before the taps: the starting 100 would pay for only two of them (20 + 40)
    // and the board would never fill.
    std::string script = "at 0 debug 加钱-Q\n";
    for (int i = 0; i < 12; ++i)
        script += "at 0 tap MainWindow.mFreeRunner\n";  // 11 fill the 12 slots, the 12th meets MAX
    // The states are read a second after the taps.
    script += "at 1 print balls summon.state merge.state layout.state income.state\nat 1 quit\n";
    const auto out = RunScript(dir, script, "--debug");
    const auto values = Printed(out);
    EXPECT_EQ(values.at("balls"), "12") << out;
    EXPECT_EQ(values.at("summon.state"), "max");
    EXPECT_EQ(values.at("merge.state"), "hidden") << "level-1 balls cannot merge on the first board size";
    EXPECT_EQ(values.at("layout.state"), "cash");
    EXPECT_EQ(values.at("income.state"), "cash");
    EXPECT_NE(
        out.find("script line 13 (tap at 0s): tap on MainWindow.mFreeRunner did nothing: not interactable"),
        std::string::npos)
        << out;
}

// Two kinds of failure are covered. A line with an unknown command is skipped and reported by its
// line number alone, while a well-formed line that cannot be carried out is reported with its
// command and moment. Neither may end the run. The script has no quit, so the game must last its
// full 30 seconds.
TEST(ScriptRun, BadLinesAndRefusedCommandsAreReportedAndTheGameGoesOn) {
    TempDir dir;
    // The empty flags matter: without --debug the first line has to be refused.
    const std::string out = RunScript(dir,
                                      "at 0 debug 加钱-Q\n"
                                      "at 0 fly away\n"
                                      "at 0 tap NoSuchWindow.mButton\n"
                                      "at 0 language Klingon\n"
                                      "at 0 screenshot shot.png\n"
                                      "at 0 language English\n"
                                      "at 1 print layout\n",
                                      "");
    EXPECT_NE(out.find("line 2: unknown command \"fly\"; line skipped"), std::string::npos) << out;
    EXPECT_NE(out.find("script line 1 (debug at 0s): debug commands need --debug"), std::string::npos) << out;
    EXPECT_NE(out.find("script line 3 (tap at 0s): tap on NoSuchWindow.mButton did nothing: NoSuchWindow is "
                       "not open"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\"Klingon\" is not an offered language"), std::string::npos) << out;
    EXPECT_NE(out.find("no window (headless), so shot.png was not taken"), std::string::npos) << out;
    // The last line of the script still prints, so the refusals before it stopped nothing.
    EXPECT_NE(out.find("layout=1"), std::string::npos) << out;
    EXPECT_NE(out.find("time played    0:30"), std::string::npos) << "the run lasted its 30 seconds";
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "shot.png"));

    // A second process opens the same folder after the first has ended, so the language must have
    // reached the disk.
    auto store = RunGame("--print-store --data-dir '" + (dir.Path() / "data").string() + "'");
    EXPECT_NE(store.output.find("English"), std::string::npos) << "the language pick is stored\n"
                                                               << store.output;
}

// RunScript would write the script file, so this test builds its own command line with a path
// where no file exists.
TEST(ScriptRun, AMissingScriptFileIsReportedAndTheGamePlaysOn) {
    TempDir dir;
    auto run = RunGame("--headless --accept-privacy --seconds 2 --script '" +
                       (dir.Path() / "none.txt").string() + "' --data-dir '" + dir.Str() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("cannot be read; the game runs without it"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("start-up       complete"), std::string::npos) << run.output;
}

// The width and height of a PNG from its header; 0, 0 when the file is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& file) {
    // A PNG starts with an 8-byte signature, then the 4-byte length and 4-byte type of its first
    // chunk. The width follows at byte 16 and the height at byte 20, so 24 bytes are enough.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    // A file that is missing or shorter than 24 bytes fails the read and gives 0, 0 as well.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N')
        return {0, 0};
    // PNG numbers are big-endian: the bytes 00 00 02 D0 give 2 × 256 + 208 = 720. Each byte is
    // widened to unsigned before the shift, since a byte of 0x80 or more shifted by 24 would not
    // fit a signed int.
    auto word = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               uint32_t(header[at + 3]);
    };
    return {word(16), word(20)};
}

// The one test in this group that runs without --headless, because a screenshot needs a window to
// be drawn.
TEST(ScriptRun, ScreenshotsInAWindowAreTakenAtTheirMoment) {
    TempDir dir;
    const auto first = dir.Path() / "first.png";
    const auto second = dir.Path() / "second.png";
    const auto path = dir.Path() / "play.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game reads it.
    std::ofstream(path) << "at 0.5 screenshot " << first.string() << "\nat 1 screenshot " << second.string()
                        << "\nat 1.5 quit\n";
    // SDL's offscreen driver gives a window without a display.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto run = RunGame("--accept-privacy --fps 30 --seconds 20 --log-level info --script '" + path.string() +
                       "' --data-dir '" + (dir.Path() / "data").string() + "'");
    // This comes before the exit code is checked, so that a machine without GL skips the test
    // instead of failing it.
    if (run.output.find("no window could be opened") != std::string::npos ||
        run.output.find("running headless") != std::string::npos)
        GTEST_SKIP() << "no GL window can be made here:\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(PngSize(first), std::make_pair(720u, 1280u)) << run.output;
    EXPECT_EQ(PngSize(second), std::make_pair(720u, 1280u)) << run.output;
    EXPECT_NE(run.output.find("script line 3: quit"), std::string::npos) << "the script ended the run";
}

}  // namespace

namespace {

// The same taps as a mouse's pointer and as a touch screen's finger play the same game.
TEST(ScriptRun, FingerTouchesPlayAsTheMouseDoes) {
    // VERB is a placeholder, so both runs get the same targets and times and differ in nothing but
    // the kind of input.
    const std::string taps =
        "at 0 VERB MainWindow.mFreeRunner\n"
        "at 0.5 VERB MainWindow.mFreeRunner\n"
        "at 1 VERB MainWindow.btnSttings\n"
        "at 1.5 print open_windows\n"
        "at 2 VERB SettingsWindow.mBtnClose\n"
        "at 2.5 print cash balls ball_levels summon_price open_windows sounds\n"
        "at 3 quit\n";
    auto withVerb = [&](const std::string& verb) {
        std::string script = taps;
        // Each search starts again from the beginning, which ends only because the verbs put in do
        // not themselves contain "VERB".
        for (size_t at; (at = script.find("VERB")) != std::string::npos;)
            script.replace(at, 4, verb);
        return script;
    };
    TempDir mouseDir, fingerDir;
    const auto mouse = Printed(RunScript(mouseDir, withVerb("tap"), ""));
    const std::string fingerOutput = RunScript(fingerDir, withVerb("touch"), "");
    const auto finger = Printed(fingerOutput);
    // Two runs that printed nothing would compare equal, so the comparison below means something
    // only after this check.
    ASSERT_TRUE(mouse.count("balls")) << "the mouse run printed";
    EXPECT_EQ(mouse.at("balls"), "3") << "the first ball and two summons";
    // The whole maps are compared. open_windows is printed twice and the later print wins, so what
    // counts is the state after the settings window was closed.
    EXPECT_EQ(finger, mouse) << fingerOutput;
}

// The first finger goes down at 0 and is held for 1 second, so the touch at 0.5 falls inside the
// hold. The balls are printed at 2, when the hold is over, and must still be the single starting
// one.
TEST(ScriptRun, ASecondFingerWhileTheFirstIsDownIsIgnored) {
    TempDir dir;
    const std::string output =
        RunScript(dir,
                  "at 0 touch MainWindow.mFreeRunner 1   # held: a long press, no click\n"
                  "at 0.5 touch MainWindow.mFreeRunner   # a second finger meanwhile\n"
                  "at 2 print balls\n"
                  "at 2.5 quit\n",
                  "");
    EXPECT_EQ(Printed(output).at("balls"), "1") << "the second finger summoned nothing\n" << output;
    EXPECT_NE(output.find("another finger is down"), std::string::npos) << output;
}

}  // namespace

TEST(ScriptRun, AchievementsAndSpinsPrintOnlyWithTheirModules) {
    TempDir on;
    auto values = Printed(
        RunScript(on, "at 1 print achievements spin_count\nat 2 quit\n", "--modules achievement,spin"));
    ASSERT_TRUE(values.count("achievements"));
    // This refers into the map itself, so it must not be used once values is assigned again below.
    const std::string& achievements = values["achievements"];
    // "1:Doing," has 8 characters, so 16 cover exactly the first two entries.
    EXPECT_EQ(achievements.substr(0, 16), "1:Doing,2:Doing,");
    EXPECT_NE(achievements.find(",18:Doing"), std::string::npos) << achievements;
    EXPECT_EQ(values["spin_count"], "0");

    TempDir off;
    values = Printed(RunScript(off, "at 1 print achievements spin_count\nat 2 quit\n", ""));
    EXPECT_EQ(values["achievements"], "");
    EXPECT_EQ(values["spin_count"], "");
}

// Times written as startup+N run while the game is still starting, plain times once start-up is
// complete. The first two lines must therefore use the startup form: the dialog holds start-up
// back, and a plain time would never come to answer it.
TEST(ScriptRun, AScriptAnswersThePrivacyDialogAndPrintsTheNewNames) {
    TempDir dir;
    const auto path = WriteScript(dir, "play.txt",
                                  "at startup+0.5 print time\n"
                                  "at startup+1 tap FirstStartTip.btnAgree\n"
                                  "at 0 print summons merges factories_unlocked boosts wealth\n"
                                  "at 1 tap MainWindow.mFreeRunner\n"
                                  "at 2 debug OpenBoost-R\n"
                                  "at 4.5 print time summons boosts\n"
                                  "at 5 quit\n");
    // No --accept-privacy: start-up waits for the dialog until the script's finger answers it.
    const auto run = RunGame("--headless --debug --seconds 60 --log-level warn --config-url " +
                             std::string(testing_support::kClosedLoopbackUrl) + " --script '" +
                             path.string() + "' --data-dir '" + dir.Str() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("start-up       complete"), std::string::npos) << run.output;
    // Only the unknown name is reported; the other four names on that line are still printed, as
    // the check of first shows.
    EXPECT_NE(run.output.find("line 3: print: unknown name \"wealth\""), std::string::npos) << run.output;
    // Before start-up ends there is no script time yet; the line still prints.
    EXPECT_NE(run.output.find("\ntime=\n"), std::string::npos) << run.output;
    const auto first = run.output.find("summons=1\nmerges=0\nfactories_unlocked=1\nboosts=\n");
    EXPECT_NE(first, std::string::npos) << run.output;
    // EXPECT_NE does not stop the test, and substr would throw on npos, so a failed search falls
    // back to the whole output.
    const auto values = Printed(run.output.substr(first == std::string::npos ? 0 : first));
    EXPECT_EQ(values.at("time"), "4.5");
    // The count already stood at 1 before any tap, so one summon makes it 2.
    EXPECT_EQ(values.at("summons"), "2");
    EXPECT_EQ(values.at("boosts"), "speed:57");
    EXPECT_EQ(values.count("wealth"), 0u);
}
