/*
 * Runs the game as a headless process against temporary data and asset folders, and checks how
 * start-up treats stored settings and damaged assets. A test usually runs the game once to create
 * its data, edits the store or a copy of the assets, runs again, and then searches the exit code
 * and printed output. The store is open only between runs, so an edit is complete before the next
 * process reads it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/store/SettingsStore.h"
#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

std::string Headless(const std::filesystem::path& dir, double seconds) {
    return "--headless --accept-privacy --seconds " + std::to_string(seconds) + " --data-dir '" +
           dir.string() + "'";
}

// Changes stored settings between two runs, as the player's earlier session would have left them.
template <class Edit>
void EditStore(const std::filesystem::path& dir, Edit edit) {
    // A failed ASSERT leaves this helper but not the calling test, which carries on with its next
    // run.
    engine::SettingsStore store;
    ASSERT_TRUE(store.Open(dir));
    edit(store);
    ASSERT_TRUE(store.Close());
}

// Gives the test its own asset tree, so files can be removed or replaced without touching the
// build's assets that other tests use.
std::filesystem::path CopyOfAssets(const TempDir& into) {
    const auto copy = into.Path() / "assets";
    std::filesystem::copy(KESTREL_BUILD_ASSETS, copy, std::filesystem::copy_options::recursive);
    return copy;
}

TEST(StartupSettings, TheBackgroundLoopFollowsTheStoredSoundSettingFromTheFirstFrame) {
    TempDir dir;
    const auto first = RunGame(Headless(dir.Path(), 2));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Play Sound"), std::string::npos) << "sound is on in a fresh game";

    // The same data folder is used for both runs, so this one value is what should silence the
    // second.
    EditStore(dir.Path(), [](engine::SettingsStore& s) { s.SetInt("Global_Sound", 0); });
    const auto second = RunGame(Headless(dir.Path(), 2));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("Play Sound"), std::string::npos) << second.output;
}

TEST(StartupSettings, TermsThatFailToLoadLeaveTheStoredLanguageAsItIs) {
    TempDir dir;
    ASSERT_EQ(RunGame(Headless(dir.Path(), 2)).exitCode, 0);
    EditStore(dir.Path(), [](engine::SettingsStore& s) { s.SetString("Global_Lauguage", "English"); });
    TempDir install;
    const auto assets = CopyOfAssets(install);
    std::filesystem::remove(assets / "Localization" / "Terms.txt");

    const auto run = RunGame(Headless(dir.Path(), 2) + " --assets '" + assets.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("the stored language \"English\" is kept"), std::string::npos) << run.output;
    const auto print = RunGame("--print-store --data-dir '" + dir.Str() + "'");
    // The newline in the expected text pins the whole value; a longer value that begins with
    // English would not match.
    EXPECT_NE(print.output.find("Global_Lauguage (text) = English\n"), std::string::npos) << print.output;
}

// A FIFO where an asset should be would block a reader until something writes to it.
TEST(StartupSettings, OnlyRegularFilesAreReadAsAssets) {
    TempDir install;
    const auto assets = CopyOfAssets(install);
    const auto fifo = assets / "Localization" / "Terms.txt";
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // Unblocks a reader that waits on the FIFO, so a failure here ends instead of hanging.
    std::atomic<bool> done{false};
    // Waits at most 300 times 100 ms, about 30 s. That is longer than the 25 s limit checked
    // below, so a game stuck on the FIFO fails the test instead of slipping under it.
    std::thread unblock([&] {
        for (int i = 0; i < 300 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // With O_NONBLOCK this open fails at once when nobody is reading. If a reader is waiting,
        // opening and closing the write end gives it end of file.
        const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
    });
    TempDir dir;
    const auto start = std::chrono::steady_clock::now();
    const auto run = RunGame(Headless(dir.Path(), 2) + " --assets '" + assets.string() + "'");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // These checks are EXPECT and not ASSERT because an early return would destroy a thread that
    // is still joinable, which terminates the test program.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_LT(seconds, 25.0) << "start-up waited on the FIFO";
    EXPECT_NE(run.output.find("not a regular file"), std::string::npos) << run.output;
    done = true;
    unblock.join();
}

}  // namespace
