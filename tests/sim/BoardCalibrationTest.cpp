/*
 * Checks the table of touch rates that stands in for measured boards: how a rate is looked up by
 * board level and ball count, how the table survives JSON, and what is refused. The lookup and
 * round-trip tests share one small hand-made table, so their expected rates can be worked out by
 * hand. The last test reads the calibration in the build's assets and holds it to a rule of thumb
 * for each level.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/sim/BoardCalibration.h"
#include "engine/resources/Resources.h"

using kestrel::BoardCalibration;

namespace {

// Each level maps to (ball count, rate) pairs in rising count. Levels 2 and 3 are left out on
// purpose, so that lookups have a gap to bridge.
BoardCalibration Two() {
    BoardCalibration c;
    c.touchRates[1] = {{1, 0.03}, {12, 0.05}};
    c.touchRates[4] = {{1, 0.10}, {21, 0.20}};
    return c;
}

struct RateCase {
    int layout;
    int balls;
    double rate;
};

class TouchRate : public ::testing::TestWithParam<RateCase> {};

// Counts are interpolated linearly: level 4 with 11 balls is 0.10 + (11 - 1) / (21 - 1) * 0.10 =
// 0.15. Counts outside the table take the end value, and levels are never blended: 2 uses level
// 1's row, 3 uses level 4's.
TEST_P(TouchRate, InterpolatesBetweenMeasuredCountsAndTakesTheNearestLevel) {
    EXPECT_NEAR(Two().TouchRate(GetParam().layout, GetParam().balls), GetParam().rate, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cells, TouchRate,
                         ::testing::Values(RateCase{1, 1, 0.03}, RateCase{1, 12, 0.05},
                                           RateCase{1, 0, 0.03},    // below the first count
                                           RateCase{1, 40, 0.05},   // beyond the last count
                                           RateCase{4, 11, 0.15},   // half way
                                           RateCase{2, 1, 0.03},    // nearer level 1
                                           RateCase{3, 21, 0.20},   // nearer level 4
                                           RateCase{9, 1, 0.10}));  // above every level

TEST(BoardCalibration, WritesAndReadsBackTheSameNumbers) {
    BoardCalibration c = Two();
    c.summonToBoardSecs = 0.5;
    c.summonToFirstTouchSecs = 8.25;
    c.mergeToFirstTouchSecs = 12.5;
    c.spawnIntervalSecs = 0.4;
    BoardCalibration back;
    std::string error;
    ASSERT_TRUE(BoardCalibration::FromJson(c.ToJson(), back, error)) << error;
    EXPECT_DOUBLE_EQ(back.summonToFirstTouchSecs, 8.25);
    EXPECT_DOUBLE_EQ(back.mergeToFirstTouchSecs, 12.5);
    // An interpolated value, so both of level 4's points must have survived the trip.
    EXPECT_DOUBLE_EQ(back.TouchRate(4, 11), 0.15);
}

// The first document has every field but a string for a rate, and the error names the level too.
// The second stops after one field, and the error names the next.
TEST(BoardCalibration, RefusesAFileMissingAField) {
    BoardCalibration c;
    std::string error;
    EXPECT_FALSE(BoardCalibration::FromJson(R"({"summon_to_board_s": 1, "summon_to_first_touch_s": 2,
        "merge_to_first_touch_s": 3, "spawn_interval_s": 0.4, "touches_per_ball_second": {"1": [[1, "x"]]}})",
                                            c, error));
    EXPECT_NE(error.find("touches_per_ball_second.1"), std::string::npos) << error;
    EXPECT_FALSE(BoardCalibration::FromJson(R"({"summon_to_board_s": 1})", c, error));
    EXPECT_NE(error.find("summon_to_first_touch_s"), std::string::npos) << error;
}

TEST(BoardCalibration, TheShippedCalibrationCoversEveryBoardSize) {
    // Load takes no path, so the resource root has to be set first.
    engine::Resources::SetRoot(KESTREL_BUILD_ASSETS);
    BoardCalibration c;
    std::string error;
    ASSERT_TRUE(BoardCalibration::Load(c, error)) << error;
    for (int layout = 1; layout <= 8; ++layout) {
        // Checked apart from the rate, since TouchRate would quietly answer for a missing level
        // from its nearest neighbour.
        ASSERT_TRUE(c.touchRates.count(layout)) << layout;
        // A round trip of about 30 s pays one touch per layout level.
        EXPECT_NEAR(c.TouchRate(layout, 12), layout / 30.0, layout / 30.0 * 0.25) << layout;
    }
    EXPECT_GT(c.summonToFirstTouchSecs, 0.0);
    EXPECT_GT(c.mergeToFirstTouchSecs, 0.0);
}

}  // namespace
