/*
 * Drives the game from outside in two runs that share one data directory. The first run plays a
 * timed tap script and must report that each tap was taken and which windows are open near the
 * end. The second run only prints the settings store, so what it shows was saved and outlived the
 * first run. Where no GL window can be made, the test is skipped instead of failed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/PrintedValues.h"
#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;
using testing_support::WriteScript;

// A script reaches the settings and languages windows by their elements' names, as a player's taps
// would, and what it changes is saved.
TEST(SettingsScript, TapsReachTheSettingsAndLanguagesWindowsAndTheChoicesAreSaved) {
    TempDir dir;
    // The half second after a tap that opens a window lets the window finish opening before the
    // next tap lands in it.
    const auto script = WriteScript(dir, "settings.txt",
                                    "at 0 tap MainWindow.btnSttings\n"
                                    "at 0.5 tap SettingsWindow.mBtnSound\n"
                                    "at 0.6 tap SettingsWindow.mBtnLanguage\n"
                                    "at 1.1 tap LanguagesWindow.Lang1\n"
                                    "at 1.6 print open_windows\n"
                                    "at 1.7 quit\n");
    // SDL's offscreen driver gives a window without a display; the taps need the built windows.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string data = "'" + (dir.Path() / "data").string() + "'";
    auto run = RunGame("--accept-privacy --no-videos --fps 30 --seconds 20 --language Chinese --script '" +
                       script.string() + "' --data-dir " + data);
    // Tested before the exit code, so a machine without GL counts as skipped whatever the run
    // returned.
    if (run.output.find("no window could be opened") != std::string::npos ||
        run.output.find("running headless") != std::string::npos)
        GTEST_SKIP() << "no GL window can be made here:\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("did nothing"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("open_windows="), std::string::npos) << run.output;
    const std::string open = run.output.substr(run.output.find("open_windows="));
    EXPECT_NE(open.find("SettingsWindow"), std::string::npos) << open;
    // The search stops at the end of the line, so a later mention of the window in the output
    // cannot fail it.
    EXPECT_EQ(open.substr(0, open.find('\n')).find("LanguagesWindow"), std::string::npos) << open;

    auto store = RunGame("--print-store --data-dir " + data);
    EXPECT_NE(store.output.find("Global_Sound (int) = 0"), std::string::npos) << store.output;
    // The first run started in Chinese, so English here comes from the tap on Lang1, the second
    // slot counting from 0.
    EXPECT_NE(store.output.find("Global_Lauguage (text) = English"), std::string::npos) << store.output;
}
