// Ten minutes of a full board, headless: cash comes in steadily, about what the income per second
// promises, and no ball ever stays on the board much longer than one trip.
#include <fmt/format.h>

#include "WorldGame.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/core/Time.h"
#include "world/BallFactory.h"

using namespace Kestrel;
using namespace world_test;

class LongRun : public WorldGame, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LongRun, FullBoardEarnsSteadilyForTenMinutes) {
    const int32_t layoutLevel = GetParam();
    SetLayoutLevel(layoutLevel);
    // Balls of every level, summoned as fast as the player can: a heap at the drop point first.
    for (int i = 0; Factory()->OnSuccessUpSummon(1 + i % 8, false); ++i)
        StepFrames(1);
    ASSERT_EQ(Factory()->mHeroNum(), Factory()->mHeroMaxNum());
    const double promisedPerMinute = Factory()->IncomeBasePerSec() * 60.0;

    BoardWatch watch(Board());
    double longestInPlay = 0.0;
    double cash = Cash();
    std::string report = fmt::format("layout level {}, {} balls, promised {:.0f}/min:", layoutLevel,
                                     Factory()->mHeroNum(), promisedPerMinute);
    for (int minute = 1; minute <= 10; ++minute) {
        for (int frame = 0; frame < 60 * 60; ++frame) {
            app.Step(kFrame);
            const double now = engine::Time::GameTime();
            watch.Sample(now);
            longestInPlay = std::max(longestInPlay, watch.LongestInPlay(now));
        }
        const double earned = Cash() - cash;
        cash = Cash();
        report += fmt::format(" {:.2f}", earned / promisedPerMinute);
        if (minute > 1) {  // the first minute fills the board
            EXPECT_GE(earned, 0.5 * promisedPerMinute) << "minute " << minute;
            EXPECT_LE(earned, 2.0 * promisedPerMinute) << "minute " << minute;
        }
    }
    RecordProperty("cash_per_minute_vs_promise", report);
    std::printf("%s\n", report.c_str());
    EXPECT_LT(longestInPlay, 90.0) << "a ball stayed on the board";
    EXPECT_GT(watch.Trips().size(), size_t(Factory()->mHeroNum()) * 10) << "every ball ran many trips";
    std::printf("mean trip %.1f s, longest time on the board %.1f s\n", BoardWatch::Mean(watch.Trips()),
                longestInPlay);
}

INSTANTIATE_TEST_SUITE_P(Levels, LongRun, ::testing::Values(1, 4, 8),
                         [](const auto& param) { return "Layout" + std::to_string(param.param); });
