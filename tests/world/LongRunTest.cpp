// Long runs of a full board, headless: what the board earns matches the income per second the main
// window shows, balls that leave the board are back within a few seconds, no ball stays on the
// board much longer than a trip, and a heap of the largest balls never leaves the walls.
#include <fmt/format.h>

#include <functional>

#include "WorldGame.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "world/BallFactory.h"
#include "world/BallLayout.h"

using namespace Kestrel;
using namespace world_test;

namespace {

struct RunCase {
    const char* name;
    int32_t layoutLevel;
    // The level of the i-th ball summoned; a player's board holds levels up to the layout level.
    std::function<int32_t(int)> levelOf;
};

class LongRun : public WorldGame, public ::testing::WithParamInterface<RunCase> {
protected:
    // Summoned as fast as the player can: a heap at the drop point first.
    void FillWith(const std::function<int32_t(int)>& levelOf) {
        for (int i = 1; Factory()->OnSuccessUpSummon(levelOf(i), false); ++i)
            StepFrames(1);
        ASSERT_EQ(Factory()->mHeroNum(), Factory()->mHeroMaxNum());
    }
};

}  // namespace

TEST_P(LongRun, FullBoardEarnsWhatItShowsForTenMinutes) {
    const RunCase& c = GetParam();
    SetLayoutLevel(c.layoutLevel);
    FillWith(c.levelOf);
    const double promisedPerMinute = Factory()->IncomeBasePerSec() * 60.0;

    BoardWatch watch(Board());
    double longestInPlay = 0.0;
    double cash = Cash();
    double earnedAfterFirst = 0.0;
    std::string report = fmt::format("layout level {}, {} balls, promised {:.0f}/min:", c.layoutLevel,
                                     Factory()->mHeroNum(), promisedPerMinute);
    for (int minute = 1; minute <= 10; ++minute) {
        if (minute == 2) watch.ResetWaits();  // the first minute fills the board
        for (int frame = 0; frame < 60 * 60; ++frame) {
            app.Step(kFrame);
            const double now = engine::Time::GameTime();
            watch.Sample(now);
            longestInPlay = std::max(longestInPlay, watch.LongestInPlay(now));
        }
        const double earned = Cash() - cash;
        cash = Cash();
        report += fmt::format(" {:.2f}", earned / promisedPerMinute);
        if (minute == 1) continue;
        earnedAfterFirst += earned;
        // A minute on its own swings with the few high-level balls that earn most.
        EXPECT_GE(earned, 0.7 * promisedPerMinute) << "minute " << minute;
        EXPECT_LE(earned, 1.3 * promisedPerMinute) << "minute " << minute;
    }
    RecordProperty("cash_per_minute_vs_promise", report);
    std::printf("%s\n", report.c_str());
    const double truth = earnedAfterFirst / (9.0 * promisedPerMinute);
    EXPECT_GE(truth, 0.92) << "minutes 2-10 earn less than the main window shows";
    EXPECT_LE(truth, 1.08) << "minutes 2-10 earn more than the main window shows";
    EXPECT_LT(watch.LongestWaitOff(), 5.0) << "a ball waited off the board";
    EXPECT_LT(longestInPlay, 90.0) << "a ball stayed on the board";
    EXPECT_GT(watch.Trips().size(), size_t(Factory()->mHeroNum()) * 10) << "every ball ran many trips";
    std::printf(
        "minutes 2-10: %.3f of the promise, mean trip %.1f s, longest on the board %.1f s, longest off it "
        "%.1f s\n",
        truth, BoardWatch::Mean(watch.Trips()), longestInPlay, watch.LongestWaitOff());
}

INSTANTIATE_TEST_SUITE_P(Mixes, LongRun,
                         ::testing::Values(RunCase{"Layout1", 1, [](int) { return 1; }},
                                           RunCase{"Layout4EveryLevel", 4, [](int i) { return 1 + i % 4; }},
                                           RunCase{"Layout8EveryLevel", 8, [](int i) { return 1 + i % 8; }},
                                           RunCase{"Layout8AllLevelOne", 8, [](int) { return 1; }}),
                         [](const auto& param) { return std::string(param.param.name); });

struct HeapCase {
    const char* name;
    int32_t layoutLevel;
    int minutes;
};

class Heap : public WorldGame, public ::testing::WithParamInterface<HeapCase> {};

// A full board of the largest balls the layout allows, heaped at the drop point first, played for
// a long time: no ball under physics gets past a wall's inner face (by more than the dent a
// squeezed ball makes for a moment) or above the walls, so none is thrown out of the board or
// rests on a wall.
TEST_P(Heap, LargestBallsStayInsideTheWalls) {
    const HeapCase& c = GetParam();
    SetLayoutLevel(c.layoutLevel);
    for (int i = 0; Factory()->OnSuccessUpSummon(c.layoutLevel, false); ++i)
        StepFrames(1);
    ASSERT_EQ(Factory()->mHeroNum(), Factory()->mHeroMaxNum());
    engine::GameObject* layout = Board()->mLayout->gameObject();
    engine::GameObject* left = layout->Find("WallL");
    engine::GameObject* right = layout->Find("WallR");
    ASSERT_TRUE(left && right);
    const auto* leftBox = left->GetComponent<engine::BoxCollider>();
    const auto* rightBox = right->GetComponent<engine::BoxCollider>();
    const float leftFace = left->transform().Position().x + leftBox->mSize.x / 2;
    const float rightFace = right->transform().Position().x - rightBox->mSize.x / 2;
    const float wallTop = left->transform().Position().y + leftBox->mSize.y / 2;
    // Below the walls a ball has left the board through its exit and is falling away.
    const float wallBottom = left->transform().Position().y - leftBox->mSize.y / 2;

    int outside = 0;
    std::string first;
    // Two physics steps a frame: the same simulation with less frame work.
    const float frame = 2 * engine::Time::kFixedDeltaTime;
    for (int i = 0; i < int(float(c.minutes) * 60 / frame); ++i) {
        app.Step(frame);
        for (const auto& [id, ball] : Board()->mHeros) {
            if (ball->State() != HeroState::Physic) continue;
            const glm::vec3 p = ball->transform()->Position();
            // A ball squeezed by the heap may dent a wall for a moment; one wholly in or past it is out.
            const float r = ball->gameObject()->GetComponent<engine::SphereCollider>()->mRadius;
            if (p.y < wallBottom || (p.x > leftFace - r && p.x < rightFace + r && p.y < wallTop)) continue;
            if (outside++ == 0)
                first = fmt::format("ball {} at ({:.2f}, {:.2f}) after {:.1f} s", id, p.x, p.y, i * frame);
        }
    }
    EXPECT_EQ(outside, 0) << "first: " << first;
    EXPECT_EQ(log.Count("stuck at"), 0u) << "the board itself strands no ball";
}

INSTANTIATE_TEST_SUITE_P(Layouts, Heap,
                         ::testing::Values(HeapCase{"Layout1ForFiveMinutes", 1, 5},
                                           HeapCase{"Layout4ForFiveMinutes", 4, 5},
                                           HeapCase{"Layout8ForHalfAnHour", 8, 30}),
                         [](const auto& param) { return std::string(param.param.name); });
