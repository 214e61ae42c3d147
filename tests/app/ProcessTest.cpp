/*
 * Runs the game executable as a separate process and judges it by its exit code, its printed
 * summary and the store it leaves behind. Some tests start it again on the same folder to see what
 * the first run saved, and one kills it at varying moments. Figures are taken from the summary by
 * finding a fixed label and scanning from there, so the labels and their spacing are part of what
 * is tested. A TempDir for each independent game keeps one from loading another's progress.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {
// std::to_string writes a double with six decimals, so 5 becomes "5.000000". Tests add more
// options after the returned text, and those come later on the command line.
std::string Headless(const TempDir& dir, double seconds) {
    return "--headless --accept-privacy --seconds " + std::to_string(seconds) + " --data-dir '" + dir.Str() +
           "'";
}
}  // namespace

TEST(GameProcess, VersionHooksRunOnTheFirstStartOnly) {
    TempDir dir;
    auto first = RunGame(Headless(dir, 5));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("RefDataMgr Init End!!!"), std::string::npos);
    EXPECT_NE(first.output.find("OnVersionInit:"), std::string::npos);

    // The same folder is used again, so this start finds the version stored by the first one.
    // Neither hook may run, because the version hasn't changed either.
    auto second = RunGame(Headless(dir, 5));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("OnVersionInit:"), std::string::npos);
    EXPECT_EQ(second.output.find("OnVersionUpgrade:"), std::string::npos);

    auto store = RunGame("--print-store --data-dir '" + dir.Str() + "'");
    ASSERT_EQ(store.exitCode, 0) << store.output;
    EXPECT_NE(store.output.find("Game_Version (text) = "), std::string::npos);
}

TEST(GameProcess, KillingARunAtRandomMomentsNeverLeavesAnUnreadableStore) {
    TempDir dir;
    // The fixed seed gives the same series of delays in each test run; what still varies is how
    // far the game has got by then.
    std::mt19937 rng(42);
    for (int round = 0; round < 6; ++round) {
        // Started with fork and execl rather than RunGame because the test needs the game's own
        // process id while it is still running, so that the kill reaches the game itself.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::string dataDir = dir.Str();
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(KESTREL_EXECUTABLE, KESTREL_EXECUTABLE, "--headless", "--accept-privacy", "--seconds",
                  "100000000", "--log-level", "error", "--data-dir", dataDir.c_str(), "--config-url",
                  testing_support::kClosedLoopbackUrl, static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit leaves without running the test program's exit
            // handlers or flushing its copied buffers, and the parent then fails at the
            // WIFSIGNALED check.
            _exit(127);
        }
        // Up to 200 tries with 50 ms between them, so at least ten seconds of patience. Later
        // rounds skip this because the folder already holds a store from the first.
        if (round == 0) {
            // The first round waits for the first flush, however slow the machine is today.
            for (int i = 0;
                 i < 200 &&
                 RunGame("--print-store --data-dir '" + dir.Str() + "'").output.find("Game_Version") ==
                     std::string::npos;
                 ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // The delay is 20 to 419 ms: rng() % 400 gives 0 to 399, and 20 is added.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 400));
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the killed process is really gone, so that the store is read and the next
        // round is started without it still running.
        waitpid(pid, &status, 0);
        // A run that ended by itself would give an exit status instead of a signal, and the round
        // would have shown nothing about being killed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";

        auto store = RunGame("--print-store --data-dir '" + dir.Str() + "'");
        ASSERT_EQ(store.exitCode, 0) << store.output;
        EXPECT_NE(store.output.find("Game_Version (text) = "), std::string::npos) << store.output;
        // Scanned after the store has been opened for printing, so a file with this name counts
        // whether the killed game or the print left it.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos);
    }
}

TEST(GameProcess, AutoplaySpendsOnTheActionsItReports) {
    TempDir dir;
    auto run = RunGame(Headless(dir, 120) + " --autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The counters start at -1, a value no real count has, and sscanf must report all three
    // conversions before they are used.
    int summons = -1, paid = -1, videos = -1;
    auto at = run.output.find("player's taps  summon ");
    ASSERT_NE(at, std::string::npos) << run.output;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "player's taps  summon %d (%d paid, %d by video)",
                          &summons, &paid, &videos),
              3);
    EXPECT_GT(summons, 0);
    // The two ways of paying must account for every tap on summon. With 30 paid and 10 by video
    // the tap count has to be 40, and the factory line below then has to say 41.
    EXPECT_EQ(summons, paid + videos);
    // The factory line counts summons since the first ball, which the game gives for free.
    EXPECT_NE(run.output.find("summons " + std::to_string(summons + 1)), std::string::npos) << run.output;
}

TEST(GameProcess, ALaterValueWinsSoAWrapperCanPutDefaultsFirst) {
    TempDir dir;
    // Headless already put --seconds 600 on the command line, so --seconds 2 and --log-level warn
    // are the second value of their options. The played time and the missing [info] lines show
    // that the later ones were used.
    auto run = RunGame(Headless(dir, 600) + " --seconds 2 --log-level info --log-level warn");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("time played    0:02"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[info]"), std::string::npos) << "the last log level is the one in force";
}

// Half an hour of play through the main screen's buttons, with and without rewarded videos.
TEST(GameProcess, AutoplayGrowsTheBoardAndWithoutVideosSavesForTheBoardSize) {
    TempDir withVideos;
    auto run = RunGame(Headless(withVideos, 1800) + " --autoplay --log-level warn");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int layout = 0, maxLayout = 0, merges = -1;
    auto at = run.output.find("board          factory 1, board size ");
    ASSERT_NE(at, std::string::npos) << run.output;
    // sscanf matches the label again from its start, so the format must repeat the text searched
    // for above, spaces included.
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "board          factory 1, board size %d of %d", &layout,
                          &maxLayout),
              2);
    EXPECT_GE(layout, 3) << run.output;
    at = run.output.find(", merge ");
    ASSERT_NE(at, std::string::npos) << run.output;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, ", merge %d", &merges), 1);
    EXPECT_GT(merges, 0) << run.output;
    int videos = -1;
    at = run.output.find("videos watched ");
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "videos watched %d", &videos), 1);
    EXPECT_GT(videos, 0);
    // 1800 / 180 is 10, plus one for a video at the very start, so 11 is the upper limit.
    EXPECT_LE(videos, 1800 / 180 + 1) << "at most one video every three minutes";

    // A fresh folder, so the run without videos starts from nothing and not from the board grown
    // above.
    TempDir noVideos;
    auto cashOnly = RunGame(Headless(noVideos, 1800) + " --autoplay --no-videos --log-level warn");
    ASSERT_EQ(cashOnly.exitCode, 0) << cashOnly.output;
    EXPECT_NE(cashOnly.output.find("videos watched 0"), std::string::npos) << cashOnly.output;
    // Either wording will do, because the run may end while still saving or after the price has
    // been reached.
    const bool savingForSize = cashOnly.output.find("saving now for board size") != std::string::npos ||
                               cashOnly.output.find("saved up for   board size") != std::string::npos;
    EXPECT_TRUE(savingForSize) << cashOnly.output;
}

TEST(GameProcess, ALongAutoplayRunUnlocksAndPlaysTheSecondFactory) {
    TempDir dir;
    // Two and a half hours of play at ten frames a second (the physics steps as at sixty).
    auto run = RunGame(
        "--headless --accept-privacy --autoplay --seconds 9000 --fps 10 --clock "
        "2027-01-01T00:00:00Z --log-level info --config-url " +
        std::string(testing_support::kClosedLoopbackUrl) + " --data-dir '" + dir.Str() + "'");
    // A run this long prints a lot, so a failure shows just the last 4000 characters; shorter
    // output is shown whole.
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    EXPECT_NE(run.output.find("autoplay: unlocked and entered factory 2"), std::string::npos);
    auto store = RunGame("--print-store --data-dir '" + dir.Str() + "'");
    EXPECT_NE(store.output.find("Fac_Unlocked_2 (int) = 1"), std::string::npos) << store.output;
    // Played there: balls were summoned on the second board. (Which board the run ends on turns on
    // the physics' last digits, which differ between processors, as the player moves back and forth.)
    std::smatch summons;
    // The match results point into store.output, so that string must stay alive and unchanged
    // until summons[1] has been read.
    ASSERT_TRUE(
        std::regex_search(store.output, summons, std::regex("Fac_Summon_Times_2 \\(int\\) = ([0-9]+)")))
        << store.output;
    EXPECT_GT(std::stoi(summons[1]), 0) << run.output.substr(run.output.find("=== Kestrel Factory"));
}
