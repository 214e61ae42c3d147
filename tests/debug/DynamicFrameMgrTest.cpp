/*
 * Drives the frame governor tick by tick with chosen GPU times and checks the quality level it
 * picks and the settings it applies. The fake quality object supplies the times and records the
 * shadow, frame-rate and buffer-scale calls that come back. The governor is one shared instance,
 * so the fixture clears its count, samples and levels before a test. The first automatic level
 * comes at tick 150, and the mean covers the last 30 samples.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "framework/debug/DynamicFrameMgr.h"

using namespace Kestrel;

namespace {

// Timings chosen by the test, and the settings the governor made.
class FakeQuality final : public FrameQuality {
public:
    double gpuMs = 0.0;
    bool shadows = true;
    int fps = 0;
    float widthScale = 1.0f, heightScale = 1.0f;
    int screenWidth = 720, screenHeight = 1280;
    int captures = 0;

    void CaptureFrameTimings() override { ++captures; }
    // Fills as many entries as asked and reports them all as available, so a test expresses
    // missing data as a time of 0, not as a count of 0.
    uint32_t GetLatestTimings(uint32_t count, FrameTiming* timings) override {
        for (uint32_t i = 0; i < count; ++i)
            timings[i].gpuFrameTime = gpuMs;
        return count;
    }
    void SetShadows(bool on) override { shadows = on; }
    void SetTargetFrameRate(int value) override { fps = value; }
    void ResizeBuffers(float w, float h) override {
        widthScale = w;
        heightScale = h;
    }
    float WidthScaleFactor() const override { return widthScale; }
    float HeightScaleFactor() const override { return heightScale; }
    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
};

class GovernorTest : public ::testing::Test {
protected:
    void SetUp() override {
        governor = DynamicFrameMgr::Instance();
        governor->SetQuality(&quality);
        // One governor per process: start each test from its first frame.
        governor->m_frameCount = 0;
        // A sample left over from an earlier test would still weigh one thirtieth in the mean, so
        // the index, the ring and the mean are cleared together.
        governor->mLastGpuIndex = 0;
        governor->mAllGpuTimes.fill(0.0);
        governor->mMeanGpuTimes = 0.0;
        governor->mForceDynamicType = DynamicType::None;
        governor->mDynamicType = DynamicType::None;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            governor->Tick();
    }

    engine::App app;
    FakeQuality quality;
    // Runs before the fixture's members are destroyed, so the longer-lived governor lets go of
    // quality while it still exists.
    void TearDown() override { governor->SetQuality(nullptr); }
    DynamicFrameMgr* governor = nullptr;
};

// Stops at tick 149 to show that no level is chosen yet, then takes the deciding tick alone. The
// 600 further ticks must neither change the level nor let the mean drift from 12.
TEST_F(GovernorTest, SteadyFastFramesGoHighAtFrame150AndStay) {
    quality.gpuMs = 12.0;
    Frames(149);
    EXPECT_EQ(governor->mDynamicType, DynamicType::None);
    EXPECT_EQ(quality.captures, 147) << "the first two frames are not measured";
    Frames(1);
    EXPECT_EQ(governor->mDynamicType, DynamicType::High);
    EXPECT_EQ(quality.fps, 60);
    EXPECT_TRUE(quality.shadows);
    Frames(600);
    EXPECT_EQ(governor->mDynamicType, DynamicType::High);
    EXPECT_DOUBLE_EQ(governor->mMeanGpuTimes, 12.0);
}

TEST_F(GovernorTest, ARiseFromHighTo25GivesNormal) {
    quality.gpuMs = 12.0;
    Frames(200);
    ASSERT_EQ(governor->mDynamicType, DynamicType::High);
    quality.gpuMs = 25.0;
    // Sixty ticks are twice the window, so the 12 ms samples are gone and the mean is a plain 25.
    Frames(60);
    EXPECT_EQ(governor->mDynamicType, DynamicType::Normal);
    EXPECT_EQ(quality.fps, 30);
    EXPECT_FALSE(quality.shadows);
    EXPECT_EQ(quality.widthScale, 1.0f);
}

struct LowCase {
    int screenWidth;
    float expectedScale;
};

class GovernorLowTest : public GovernorTest, public ::testing::WithParamInterface<LowCase> {};

TEST_P(GovernorLowTest, SlowFramesGoLowAndShrinkOnlyWideBuffers) {
    quality.screenWidth = GetParam().screenWidth;
    quality.gpuMs = 45.0;
    Frames(150);
    EXPECT_EQ(governor->mDynamicType, DynamicType::Low);
    EXPECT_EQ(quality.fps, 30);
    EXPECT_FALSE(quality.shadows);
    // The scale is 720 divided by the screen width, capped at 1: 1080 gives about 0.667, while 720
    // and 640 keep full size. Both axes take the same factor, which keeps the proportions.
    EXPECT_FLOAT_EQ(quality.widthScale, GetParam().expectedScale);
    EXPECT_FLOAT_EQ(quality.heightScale, GetParam().expectedScale);
}

INSTANTIATE_TEST_SUITE_P(Screens, GovernorLowTest,
                         ::testing::Values(LowCase{1080, 720.0f / 1080.0f}, LowCase{720, 1.0f},
                                           LowCase{640, 1.0f}));

struct DecisionCase {
    DynamicType current;
    double mean;
    DynamicType expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DecisionCase.
void PrintTo(const DecisionCase& c, std::ostream* os) {
    *os << EnumToString(c.current) << " at " << c.mean << " ms";
}

class GovernorDecisionTest : public GovernorTest, public ::testing::WithParamInterface<DecisionCase> {};

// The thresholds depend on the level the game is at, so a mean near a border does not flip the
// level back and forth.
TEST_P(GovernorDecisionTest, TheMeanAndTheCurrentLevelDecide) {
    const DecisionCase c = GetParam();
    // Count 400 is past the first decision, so one tick is enough. The ring and the incoming
    // sample hold the same value, so the mean stays at the case's figure whichever slot is
    // overwritten.
    governor->m_frameCount = 400;
    governor->mDynamicType = c.current;
    governor->mAllGpuTimes.fill(c.mean);
    quality.gpuMs = c.mean;
    Frames(1);
    EXPECT_EQ(governor->mDynamicType, c.expected);
}

// A mean of 15 lifts Low to High but leaves Normal alone; 34 drops High to Low, while Normal still
// holds at 40. A mean of 0 counts as no data and leads to Normal, not to High.
INSTANTIATE_TEST_SUITE_P(Thresholds, GovernorDecisionTest,
                         ::testing::Values(DecisionCase{DynamicType::None, 16.0, DynamicType::High},
                                           DecisionCase{DynamicType::None, 16.5, DynamicType::Normal},
                                           DecisionCase{DynamicType::None, 33.0, DynamicType::Normal},
                                           DecisionCase{DynamicType::None, 33.5, DynamicType::Low},
                                           DecisionCase{DynamicType::High, 20.0, DynamicType::High},
                                           DecisionCase{DynamicType::High, 25.0, DynamicType::Normal},
                                           DecisionCase{DynamicType::High, 34.0, DynamicType::Low},
                                           DecisionCase{DynamicType::Normal, 10.0, DynamicType::High},
                                           DecisionCase{DynamicType::Normal, 15.0, DynamicType::Normal},
                                           DecisionCase{DynamicType::Normal, 40.0, DynamicType::Normal},
                                           DecisionCase{DynamicType::Normal, 41.0, DynamicType::Low},
                                           DecisionCase{DynamicType::Low, 15.0, DynamicType::High},
                                           DecisionCase{DynamicType::Low, 18.0, DynamicType::Normal},
                                           DecisionCase{DynamicType::Low, 21.0, DynamicType::Low},
                                           DecisionCase{DynamicType::High, 0.0, DynamicType::Normal},
                                           DecisionCase{DynamicType::Low, 0.0, DynamicType::Normal}));

TEST_F(GovernorTest, NoTimingDataMeansNormal) {
    quality.gpuMs = 0.0;
    Frames(150);
    EXPECT_EQ(governor->mDynamicType, DynamicType::Normal);
    EXPECT_EQ(quality.fps, 30);
}

TEST_F(GovernorTest, AForcedLevelAppliesAtOnceAndCyclesBackToAutomatic) {
    quality.gpuMs = 12.0;
    Frames(3);
    governor->IncForceDynamic();  // High
    governor->IncForceDynamic();  // Normal
    governor->IncForceDynamic();  // Low
    quality.screenWidth = 1440;
    Frames(1);
    EXPECT_EQ(governor->mDynamicType, DynamicType::Low) << "long before frame 150";
    EXPECT_FLOAT_EQ(quality.widthScale, 0.5f);
    // The fourth step closes the cycle None, High, Normal, Low, None. The next 200 ticks carry the
    // count past 150 and refill the window with 12 ms samples, which lifts Low to High.
    governor->IncForceDynamic();
    EXPECT_EQ(governor->mForceDynamicType, DynamicType::None);
    Frames(200);
    EXPECT_EQ(governor->mDynamicType, DynamicType::High) << "automatic again";
}

TEST_F(GovernorTest, RingKeepsTheLast30Frames) {
    quality.gpuMs = 30.0;
    // Two of the 40 ticks are unmeasured, and the other 38 fill all 30 slots. Fifteen zeros then
    // give (15 * 30 + 15 * 0) / 30 = 15, so zero samples do count in the mean.
    Frames(40);
    quality.gpuMs = 0.0;
    Frames(15);
    EXPECT_DOUBLE_EQ(governor->mMeanGpuTimes, 15.0);
    Frames(15);
    EXPECT_DOUBLE_EQ(governor->mMeanGpuTimes, 0.0);
}

TEST_F(GovernorTest, DebugTextShowsTheScaledResolutionMeanAndLevel) {
    engine::Log::SetLevel(engine::LogLevel::Info);
    engine::LogCapture log;
    quality.screenWidth = 1080;
    quality.screenHeight = 2340;
    quality.gpuMs = 45.0;
    Frames(150);
    // The size shown is the scaled one: with a factor of 720 / 1080, the height 2340 becomes 1560.
    EXPECT_EQ(governor->DebugTxt(), " Resolution:720x1560 GPU:45.0 Type:Low");
    EXPECT_TRUE(log.Contains("OnLow mMeanGpuTimes:45"));
}

}  // namespace

// The mean is worked out again only when the window changed: after a long steady run, a single
// different frame moves it at once, and its leaving the window moves it back.
TEST_F(GovernorTest, OneDifferentFrameAfterASteadyRunMovesTheMeanAtOnce) {
    quality.gpuMs = 12.0;
    Frames(200);
    ASSERT_DOUBLE_EQ(governor->mMeanGpuTimes, 12.0);
    // Twenty-nine samples of 12 and one of 42 sum to 390, and 390 / 30 = 13. After 29 more ticks
    // the 42 is the oldest sample still counted, and the next tick pushes it out.
    quality.gpuMs = 42.0;
    Frames(1);
    EXPECT_DOUBLE_EQ(governor->mMeanGpuTimes, 13.0);
    quality.gpuMs = 12.0;
    Frames(29);
    EXPECT_DOUBLE_EQ(governor->mMeanGpuTimes, 13.0) << "still in the window of 30";
    Frames(1);
    EXPECT_DOUBLE_EQ(governor->mMeanGpuTimes, 12.0);
}
