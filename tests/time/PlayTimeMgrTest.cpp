/*
 * Checks how play time is counted and kept, with stepped frames supplying game time and a
 * hand-moved wall clock supplying dates. The fixture creates the manager and hooks its update into
 * the frame ticker, while a recorder collects the change notices. The running total comes from the
 * frames and the day count from the wall clock; the total and the first start both go through the
 * settings store.
 */
#include <gtest/gtest.h>

#include "economy/offline/PlayTimeMgr.h"
#include "framework/events/GameEvents.h"
#include "time/TimeFixture.h"

using namespace Kestrel;
using time_test::Recorder;

namespace {

class PlayTimeMgrTest : public time_test::TimeTest {
protected:
    void SetUp() override {
        TimeTest::SetUp();
        mStartGameTime = engine::Time::GameTime();
        PlayTimeMgr::Create();
        Tick<PlayTimeMgr>();
    }
    PlayTimeMgr* playTime() { return PlayTimeMgr::Instance(); }
    Recorder<LGPlayTimeChange> changes;
    double mStartGameTime = 0;
};

}  // namespace

TEST_F(PlayTimeMgrTest, PlayTimeAdvancesInStepsOfTen) {
    struct Case {
        double played;  // in all, from the start
        double total;
        size_t notices;
    };
    for (const Case c :
         {Case{9, 0, 0}, Case{10, 0, 0}, Case{10.25, 10, 1}, Case{25, 20, 2}, Case{125, 120, 12}}) {
        SCOPED_TRACE(c.played);
        // Case times count from the start, so just the remainder is run: from 10.25 to 25 that is
        // 14.75 s, or 59 frames of 0.25 s.
        Run(c.played - engine::Time::GameTime() + mStartGameTime);
        EXPECT_DOUBLE_EQ(playTime()->mPlaySecs(), c.total);
        ASSERT_EQ(changes.Count(), c.notices);
        if (c.notices) {
            EXPECT_DOUBLE_EQ(changes.seen.back().mNewVal, c.total);
            EXPECT_DOUBLE_EQ(changes.seen.back().mChangeVal, 10.0);
        }
    }
    EXPECT_EQ(playTime()->mPlayMinutes(), 2);
    EXPECT_TRUE(log.Contains("Notify LGPlayTimeChange 120"));
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("Global_PlaySecs", ""), "120");
}

TEST_F(PlayTimeMgrTest, TheFirstLaunchIsKeptAndDaysCountFromIt) {
    const int64_t start = playTime()->mKeyPlayStartTime->Val();
    EXPECT_EQ(start, Util::CurrentSeconds());
    EXPECT_EQ(playTime()->mPlayDays(), 0);
    ReopenStore();
    clock.Advance(3 * 86400 + 100);
    PlayTimeMgr::Create();
    EXPECT_EQ(playTime()->mKeyPlayStartTime->Val(), start);
    EXPECT_EQ(playTime()->mPlayDays(), 3);
    // Three days forward and ten back put the clock about seven days before the start; the day
    // count stops at 0 instead of going negative.
    clock.Advance(-10 * 86400);  // set back before the first launch
    EXPECT_EQ(playTime()->mPlayDays(), 0);
}
