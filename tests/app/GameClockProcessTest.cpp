/*
 * Runs the game as a separate process under a fixed start clock and checks what it stores and
 * prints. Each test works in its own temporary data directory, and the stored times are read back
 * through a second process that prints the store.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

// A fast run whose clock starts at a fixed moment, so it repeats across days and machines.
std::string ClockedRun(const TempDir& dir, const std::string& seconds, const std::string& extra = "") {
    // The config address is a closed port on the local machine, so no run depends on a server's
    // answer. Anything in extra comes last on the command line.
    return "--headless --accept-privacy --seconds " + seconds +
           " --clock 2027-01-01T00:00:00Z --log-level warn --config-url " +
           testing_support::kClosedLoopbackUrl + " --data-dir '" + dir.Str() + "' " + extra;
}

// Finds a line of the form "key (type) = value" in the printed store and returns the number, or -1
// if the key is absent.
int64_t StoredInt(const TempDir& dir, const std::string& key) {
    const auto print = RunGame("--print-store --data-dir '" + dir.Str() + "'");
    const std::string prefix = "\n" + key + " (";
    // The added line break lets a key on the very first line match, while a key that merely ends
    // in the same text does not.
    const size_t at = ("\n" + print.output).find(prefix);
    if (at == std::string::npos) return -1;
    // The added character shifts the search by one, so the index found is where the key itself
    // starts in the unshifted output.
    const size_t eq = print.output.find(" = ", at);
    return std::atoll(print.output.c_str() + eq + 3);
}

// The summary without the lines that name wall time (how long the run took on this machine).
std::string SummaryWithoutWallTime(const std::string& output) {
    std::istringstream in(output);
    std::string line, kept;
    bool inSummary = false;
    while (std::getline(in, line)) {
        // rfind with position 0 tests for a line beginning. Log lines before the summary's title
        // are dropped, since they are not part of the comparison.
        if (line.rfind("=== Kestrel Factory", 0) == 0) inSummary = true;
        if (!inSummary || line.find(" wall") != std::string::npos) continue;
        kept += line + "\n";
    }
    return kept;
}

}  // namespace

TEST(GameClock, AFastRunStoresAsMuchPlayedTimeAsItPlayed) {
    TempDir dir;
    const auto run = RunGame(ClockedRun(dir, "7200", "--fps 10"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const int64_t start = StoredInt(dir, "Global_PlayStartTime");
    const int64_t last = StoredInt(dir, "Global_LastTime");
    // 2027-01-01 00:00 UTC, in local seconds since the year 1: the stored times are on that clock.
    EXPECT_GE(start, 63934329600LL - 14 * 3600);
    EXPECT_LE(start, 63934329600LL + 14 * 3600 + 10);
    // The difference of two stored times is free of the time zone. The 5 s leave room for start-up
    // and for the moment of the last store.
    EXPECT_NEAR(double(last - start), 7200.0, 5.0);
}

TEST(GameClock, TwoRunsOfOneAutoplayCommandTellTheSameStory) {
    // Two directories, so the second run does not continue from the first one's save.
    TempDir first, second;
    const auto a = RunGame(ClockedRun(first, "600", "--autoplay"));
    const auto b = RunGame(ClockedRun(second, "600", "--autoplay"));
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    const std::string summary = SummaryWithoutWallTime(a.output);
    // Guards the comparison below: two empty summaries would be equal as well.
    ASSERT_NE(summary.find("cash earned"), std::string::npos) << a.output;
    EXPECT_EQ(summary, SummaryWithoutWallTime(b.output));
}

TEST(GameClock, AClockThatIsNoTimeIsRefused) {
    TempDir dir;
    const auto run = RunGame("--headless --clock tomorrow --data-dir '" + dir.Str() + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--clock"), std::string::npos) << run.output;
}
