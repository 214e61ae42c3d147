/*
 * Puts absurd end times and amounts into a saved game and checks that the next run repairs them. A
 * first run creates the store, EditStore changes it while no game is running, the next Headless
 * run does the repair, and Stored reads the result through a further process. The second round
 * also writes the values into every backup, which takes away the good copy and forces the cut to a
 * limit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/store/SettingsStore.h"
#include "store/StoreTestSupport.h"
#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

std::string Headless(const std::filesystem::path& dir, const std::string& seconds) {
    return "--headless --accept-privacy --seconds " + seconds + " --data-dir '" + dir.string() + "'";
}

// The game's clock: local seconds since the start of year 1.
int64_t GameClockNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // 62135596800 is the 719162 days from the start of year 1 to the start of 1970, times 86400.
    return int64_t(now) + local.tm_gmtoff + 62135596800LL;
}

// An ASSERT here leaves only this function, not the test that called it. The store is closed
// before returning so that the next process finds the edit on disk.
template <class Edit>
void EditStore(const std::filesystem::path& dir, Edit edit) {
    engine::SettingsStore store;
    ASSERT_TRUE(store.Open(dir));
    edit(store);
    ASSERT_TRUE(store.Close());
}

// The value `--print-store` shows for `key` ("" when absent).
std::string Stored(const TempDir& dir, const std::string& key) {
    const auto print = RunGame("--print-store --data-dir '" + dir.Str() + "'");
    // The line break in front makes the key match only at the start of a line, not inside a longer
    // key. Putting one before the output lets the first line match too, and it shifts positions by
    // one, so `at` is where the key itself begins in print.output.
    const std::string prefix = "\n" + key + " (";
    const size_t at = ("\n" + print.output).find(prefix);
    if (at == std::string::npos) return "";
    const size_t eq = print.output.find(" = ", at);
    return print.output.substr(eq + 3, print.output.find('\n', eq) - eq - 3);
}

// Times far ahead would pay for days: with backups that do not hold them they take their defaults,
// with backups that hold them only far ahead too they are cut to a day (boosts) or 366 days (a bought
// ad-free period).
TEST(StoredTimes, StoredTimesAndAmountsBeyondReasonAreRepairedWhereTheyAreUsed) {
    // The largest signed 64-bit number.
    constexpr const char* kFar = "9223372036854775807";
    TempDir dir;
    ASSERT_EQ(RunGame(Headless(dir.Path(), "2")).exitCode, 0);
    EditStore(dir.Path(), [](engine::SettingsStore& s) {
        s.SetString("Buff_Profit_2_EndTime", kFar);
        s.SetString("Global_NoAd_EndTime", kFar);
        s.SetString("Global_Diamond", "NaN");
    });
    auto run = RunGame(Headless(dir.Path(), "2"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(
        run.output.find(std::string("repaired Buff_Profit_2_EndTime: ") + kFar + " → 0 from the default"),
        std::string::npos)
        << run.output;
    EXPECT_EQ(Stored(dir, "Buff_Profit_2_EndTime"), "0");
    EXPECT_EQ(Stored(dir, "Global_NoAd_EndTime"), "0");
    EXPECT_EQ(Stored(dir, "Global_Diamond"), "0");

    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        // Only the live store and its backups are changed; rfind with position 0 tests for the
        // prefix.
        if (name != "settings.db" && name.rfind("settings.db.backup-", 0) != 0) continue;
        // Plain SQL reaches each backup file directly, without going through SettingsStore.
        store_test::RawDb db(entry.path());
        for (const char* key : {"Buff_Profit_2_EndTime", "Global_NoAd_EndTime"})
            ASSERT_EQ(
                db.Exec(std::string("UPDATE settings SET value = '") + kFar + "' WHERE key = '" + key + "'"),
                0);
    }
    run = RunGame(Headless(dir.Path(), "2"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("from the 24-hour limit"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("from the 366-day limit"), std::string::npos) << run.output;
    // The clock is read after the run, so a limit set during the run cannot lie beyond now plus a
    // day. The 120 seconds below allow for the time that has passed since.
    const int64_t now = GameClockNow();
    const int64_t end = std::atoll(Stored(dir, "Buff_Profit_2_EndTime").c_str());
    EXPECT_LE(end, now + 86400);
    EXPECT_GE(end, now + 86400 - 120);
    const int64_t noAdEnd = std::atoll(Stored(dir, "Global_NoAd_EndTime").c_str());
    EXPECT_LE(noAdEnd, now + 366 * 86400);
    EXPECT_GE(noAdEnd, now + 366 * 86400 - 120);
}

}  // namespace
