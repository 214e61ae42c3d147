#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/store/SettingsStore.h"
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
    return int64_t(now) + local.tm_gmtoff + 62135596800LL;
}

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
    const std::string prefix = "\n" + key + " (";
    const size_t at = ("\n" + print.output).find(prefix);
    if (at == std::string::npos) return "";
    const size_t eq = print.output.find(" = ", at);
    return print.output.substr(eq + 3, print.output.find('\n', eq) - eq - 3);
}

TEST(StoredTimes, StoredTimesAndAmountsBeyondReasonAreCutWhereTheyAreUsed) {
    TempDir dir;
    ASSERT_EQ(RunGame(Headless(dir.Path(), "2")).exitCode, 0);
    EditStore(dir.Path(), [](engine::SettingsStore& s) {
        s.SetString("Buff_Profit_2_EndTime", "9223372036854775807");
        s.SetString("Global_NoAd_EndTime", "9223372036854775807");
        s.SetString("Global_Diamond", "NaN");
    });
    const auto run = RunGame(Headless(dir.Path(), "2"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("repaired Buff_Profit_2_EndTime: 9223372036854775807 → "), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("from the 24-hour limit"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("from the 366-day limit"), std::string::npos) << run.output;
    const int64_t now = GameClockNow();
    const int64_t end = std::atoll(Stored(dir, "Buff_Profit_2_EndTime").c_str());
    EXPECT_LE(end, now + 86400);
    EXPECT_GE(end, now + 86400 - 120);
    const int64_t noAdEnd = std::atoll(Stored(dir, "Global_NoAd_EndTime").c_str());
    EXPECT_LE(noAdEnd, now + 366 * 86400);
    EXPECT_GE(noAdEnd, now + 366 * 86400 - 120);
    EXPECT_EQ(Stored(dir, "Global_Diamond"), "0");
}

}  // namespace
