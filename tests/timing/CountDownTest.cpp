/*
 * Checks a repeating countdown that is ticked by hand once per frame. One set of cases records the
 * ticks at which the action fires for various periods, frame lengths and time scales. The other
 * applies a control after 0.3 s and looks at the elapsed time and the enabled flag, then ticks
 * again to see whether counting goes on.
 */
#include "framework/timing/CountDown.h"

#include <functional>
#include <vector>

#include "TimingFixture.h"

using namespace Kestrel;
using timing_test::TimingTest;

namespace {

struct FiringCase {
    const char* name;
    float period;
    float frame;
    float timeScale;
    int ticks;
    std::vector<int> firesAt;  // 1-based tick numbers
};
// GoogleTest finds this by argument lookup and prints the case name in place of the struct's raw
// bytes.
void PrintTo(const FiringCase& c, std::ostream* os) {
    *os << c.name;
}

class CountDownFiringTest : public TimingTest, public ::testing::WithParamInterface<FiringCase> {};

}  // namespace

TEST_P(CountDownFiringTest, FiresOncePerPeriodDroppingTheExcess) {
    const FiringCase& c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    int tick = 0;
    std::vector<int> fired;
    // The action captures tick by reference, so it records the number of the tick that is running
    // when it fires.
    CountDown countDown(
        c.period, [&] { fired.push_back(tick); }, "test");
    for (tick = 1; tick <= c.ticks; ++tick) {
        // The frame is stepped first because the countdown reads the frame's scaled time when
        // ticked.
        Frames(1, c.frame);
        countDown.Tick();
    }
    EXPECT_EQ(fired, c.firesAt);
}

// AtMostOncePerTick covers 3.5 periods in each frame yet fires once. ScaledTime advances 0.35 * 2
// = 0.7 s per tick, so it passes 1 s at the second. With scale 0 no time is added. Case names
// become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountDownFiringTest,
    ::testing::Values(
        // 1.4 s at the second tick; carrying the 0.4 s over would fire again at the third.
        FiringCase{"ExcessNotCarried", 1.0f, 0.7f, 1.0f, 5, {2, 4}},
        FiringCase{"ExactPeriod", 0.5f, 0.5f, 1.0f, 3, {1, 2, 3}},
        FiringCase{"AtMostOncePerTick", 0.1f, 0.35f, 1.0f, 3, {1, 2, 3}},
        FiringCase{"ScaledTime", 1.0f, 0.35f, 2.0f, 5, {2, 4}},
        FiringCase{"PausedTime", 1.0f, 0.5f, 0.0f, 4, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

namespace {

struct ControlCase {
    const char* name;
    std::function<void(CountDown&)> control;  // applied after one tick of 0.3 s
    float timeAfter;
    bool enabledAfter;
};
void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.name;
}

class CountDownControlTest : public TimingTest, public ::testing::WithParamInterface<ControlCase> {};

}  // namespace

TEST_P(CountDownControlTest, ControlsSetTimeAndEnable) {
    const ControlCase& c = GetParam();
    // Two ticks of 0.3 s stay under the period of 1 s, so nothing fires and resets the time by
    // itself.
    CountDown countDown(1.0f, nullptr, "test");
    Frames(1, 0.3f);
    countDown.Tick();
    c.control(countDown);
    EXPECT_NEAR(countDown._mCurTime, c.timeAfter, 1e-6);
    EXPECT_EQ(countDown.mEnable, c.enabledAfter);
    // A disabled countdown does not count.
    Frames(1, 0.3f);
    countDown.Tick();
    EXPECT_NEAR(countDown._mCurTime, c.enabledAfter ? c.timeAfter + 0.3f : c.timeAfter, 1e-6);
}

// TryStart leaves a running countdown alone but restarts a paused one from 0, whereas Resume goes
// on from 0.3. Reset and Stop both zero the time, and Stop also disables.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountDownControlTest,
    ::testing::Values(ControlCase{"TryStartKeepsARunningTime", [](CountDown& d) { d.TryStart(); }, 0.3f,
                                  true},
                      ControlCase{"TryStartRestartsAStopped",
                                  [](CountDown& d) {
                                      d.Pause();
                                      d.TryStart();
                                  },
                                  0.0f, true},
                      ControlCase{"StartResets", [](CountDown& d) { d.Start(); }, 0.0f, true},
                      ControlCase{"ResetKeepsRunning", [](CountDown& d) { d.Reset(); }, 0.0f, true},
                      ControlCase{"PauseKeepsTime", [](CountDown& d) { d.Pause(); }, 0.3f, false},
                      ControlCase{"ResumeGoesOn",
                                  [](CountDown& d) {
                                      d.Pause();
                                      d.Resume();
                                  },
                                  0.3f, true},
                      ControlCase{"StopResets", [](CountDown& d) { d.Stop(); }, 0.0f, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
