/*
 * Checks three timed boosts that measure time in two ways. The profit boost keeps a wall-clock end
 * time in the settings, so it moves with clock.Advance and survives a restart, while a periodic
 * check driven by Run closes it. The speed boost and auto-collect count simulated time alone, so
 * Run is enough to end them. Recorders and an observer count the events and recomputations that
 * each opening and closing causes.
 */
#include <gtest/gtest.h>

#include "economy/boost/BufferMgr.h"
#include "economy/data/DataMgr.h"
#include "framework/events/GameEvents.h"
#include "time/TimeFixture.h"

using namespace Kestrel;
using time_test::Recorder;

namespace {

struct CountingObserver : Observer {
    int recomputed = 0;
    void ReCompute() override { ++recomputed; }
};

class BufferMgrTest : public time_test::TimeTest {
protected:
    void SetUp() override {
        TimeTest::SetUp();
        DataMgr::Instance();
        BufferMgr::Create();
        Tick<BufferMgr>();
        BufferMgr::Instance()->mProfitSubject.Register(&observer);
    }
    BufferMgr* buffer() { return BufferMgr::Instance(); }
    // The end time is saved as text and parsed to 64 bits. A missing key reads as 0, the same
    // value a finished boost leaves behind.
    int64_t StoredEndTime() {
        return std::stoll(engine::SettingsStore::Instance().GetString("Buff_Profit_2_EndTime", "0"));
    }

    CountingObserver observer;
    Recorder<LGEventProfitOpen> profitEvents;
};

}  // namespace

TEST_F(BufferMgrTest, ASixtySecondBoostOpenedWithTwentyLeftLeavesEighty) {
    buffer()->OpenProfitBuff(60);
    clock.Advance(40);
    ASSERT_FLOAT_EQ(buffer()->QueryProfitMultiTime(), 20.0f);
    // Opening again adds to what is left instead of replacing it: 60 - 40 = 20 left, plus 60 gives
    // 80. The saved end moves with it, and the second opening raises its own event and
    // recomputation.
    buffer()->OpenProfitBuff(60);
    EXPECT_EQ(buffer()->mProfitBuff->LeftTime(), 80);
    EXPECT_FLOAT_EQ(buffer()->QueryProfitMultiTime(), 80.0f);
    EXPECT_FLOAT_EQ(buffer()->QueryProfitMulti(), 2.0f);
    EXPECT_EQ(StoredEndTime(), Util::CurrentSeconds() + 80);
    ASSERT_EQ(profitEvents.Count(), 2u);
    EXPECT_TRUE(profitEvents.seen[1].mIsOpen);
    EXPECT_EQ(observer.recomputed, 2);
}

TEST_F(BufferMgrTest, MinusOneRunsForTheSettingsLength) {
    // A length of -1 is a request for the configured length, so LeftTime must follow this 45 and
    // not a fixed number.
    DataMgr::Instance()->MaxProfitSecs = 45;
    buffer()->OpenProfitBuff(-1);
    EXPECT_EQ(buffer()->mProfitBuff->LeftTime(), 45);
    EXPECT_FLOAT_EQ(buffer()->mRealMaxProfitSecs(), 45.0f);
    // DataMgr is a shared instance, so the changed length is put back.
    DataMgr::Instance()->MaxProfitSecs = 60;
}

TEST_F(BufferMgrTest, ALengthOfZeroOrLessIsRefused) {
    // Zero and -5 are both refused without an event; among negative lengths, -1 has a meaning of
    // its own.
    for (int64_t secs : {int64_t(0), int64_t(-5)}) {
        buffer()->OpenProfitBuff(secs);
        EXPECT_FALSE(buffer()->ProfitOpen()) << secs;
    }
    EXPECT_EQ(profitEvents.Count(), 0u);
    EXPECT_EQ(log.Count("OpenBuffer mBuffType Profit_2 refused"), 2u);
}

TEST_F(BufferMgrTest, TheEndIsNoticedWithinASecondAndClearsTheSavedEndTime) {
    buffer()->OpenProfitBuff(10);
    // Run does not move the wall clock, so both are moved by 9.75 to leave the boost 0.25 seconds
    // short of its end.
    Run(9.75);
    clock.Advance(9.75);
    EXPECT_TRUE(buffer()->ProfitOpen());
    clock.Advance(0.25);
    EXPECT_FALSE(buffer()->ProfitOpen());  // the wall clock decides at once
    EXPECT_FLOAT_EQ(buffer()->QueryProfitMulti(), 1.0f);
    EXPECT_FLOAT_EQ(buffer()->QueryProfitMultiTime(), 0.0f);
    // The queries already answer closed, but the closing event, the cleared end time and the
    // second recomputation wait for the periodic check.
    Run(1.0);
    ASSERT_EQ(profitEvents.Count(), 2u);
    EXPECT_FALSE(profitEvents.seen[1].mIsOpen);
    EXPECT_EQ(StoredEndTime(), 0);
    EXPECT_EQ(observer.recomputed, 2);
    Run(5.0);
    EXPECT_EQ(profitEvents.Count(), 2u);  // a stopped boost is no longer checked
}

// Closing the game with 30 seconds of boost left and coming back ten minutes later.
TEST_F(BufferMgrTest, ABoostThatRanOutWhileTheGameWasClosedEndsRightAfterTheRestart) {
    buffer()->OpenProfitBuff(60);
    clock.Advance(30);
    ReopenStore();
    // The saved end was 30 seconds ahead, so it now lies 570 seconds in the past.
    clock.Advance(600);
    BufferMgr::Create();
    Tick<BufferMgr>();
    EXPECT_FALSE(buffer()->ProfitOpen());
    // Loading does not clear the expired end time. It has to be nonzero here so that the first
    // check can find it and raise the closing event.
    EXPECT_GT(buffer()->mProfitBuff->mEndTime->Val(), 0);
    Run(1.0);
    ASSERT_EQ(profitEvents.Count(), 2u);
    EXPECT_FALSE(profitEvents.seen[1].mIsOpen);
    EXPECT_EQ(StoredEndTime(), 0);
    EXPECT_TRUE(log.Contains("OnProcessBuff mBuffType Profit_2 EndTime"));
    EXPECT_FALSE(log.Contains("CfgKey has existed"));
}

TEST_F(BufferMgrTest, ABoostStillRunningAtTheRestartGoesOn) {
    buffer()->OpenProfitBuff(60);
    ReopenStore();
    clock.Advance(20);
    BufferMgr::Create();
    Tick<BufferMgr>();
    EXPECT_TRUE(buffer()->ProfitOpen());
    // Time away counts against the boost: 60 - 20 = 40.
    EXPECT_EQ(buffer()->mProfitBuff->LeftTime(), 40);
}

// The boost follows the device clock: set back, it runs longer by as much; set forward past the
// end, it ends at the next check.
TEST_F(BufferMgrTest, MovingTheClockMovesTheBoost) {
    struct Case {
        double shift;
        int64_t left;
        bool running;
    };
    // With a 50-second boost, a shift of -100 leaves 150 and a shift of 30 leaves 20. A shift of
    // 3600 overshoots the end by 3550, and there the check has zeroed the end time, so left is not
    // compared.
    for (const Case c : {Case{-100, 150, true}, Case{30, 20, true}, Case{3600, -3550, false}}) {
        SCOPED_TRACE(c.shift);
        buffer()->OpenProfitBuff(50);
        // Taken after the opening event, so an unchanged count proves that the clock shift itself
        // raised nothing.
        const size_t events = profitEvents.Count();
        clock.Advance(c.shift);
        Run(1.0);
        EXPECT_EQ(buffer()->ProfitOpen(), c.running);
        if (c.running) {
            EXPECT_EQ(buffer()->mProfitBuff->LeftTime(), c.left);
            EXPECT_EQ(profitEvents.Count(), events);
        } else {
            EXPECT_EQ(buffer()->mProfitBuff->mEndTime->Val(), 0);
            EXPECT_FALSE(profitEvents.seen.back().mIsOpen);
        }
        // Without this reset the next case would extend the running boost: 150 left plus 50 would
        // give 200 instead of a fresh 50.
        buffer()->mProfitBuff->mEndTime->SetVal(0);
    }
}

TEST_F(BufferMgrTest, TheSpeedBoostRestartsWhenOpenedAgainAndEndsAfterItsLength) {
    Recorder<LGEventSpeedBoostOpen> boostEvents;
    EXPECT_FLOAT_EQ(buffer()->GetBoostSpeedMul(), 1.0f);
    buffer()->OpenBoost();
    Run(50);
    EXPECT_FLOAT_EQ(buffer()->GetBoostTime(), 10.0f);
    EXPECT_FLOAT_EQ(buffer()->GetBoostSpeedMul(), 2.0f);
    // Unlike the profit boost, this one starts over: with 10 seconds left it returns to 60, not
    // 70.
    buffer()->OpenBoost();
    EXPECT_FLOAT_EQ(buffer()->GetBoostTime(), 60.0f);
    Run(59.75);
    EXPECT_TRUE(buffer()->BoostOpen);
    Run(0.25);
    EXPECT_FALSE(buffer()->BoostOpen);
    EXPECT_FLOAT_EQ(buffer()->GetBoostSpeedMul(), 1.0f);
    ASSERT_EQ(boostEvents.Count(), 3u);
    EXPECT_TRUE(boostEvents.seen[0].mIsOpen);
    EXPECT_TRUE(boostEvents.seen[1].mIsOpen);
    EXPECT_FALSE(boostEvents.seen[2].mIsOpen);
}

TEST_F(BufferMgrTest, AutoCollectTriggersEveryIntervalUntilItsFullLengthIncludingAddedSeconds) {
    struct Case {
        float addSecs;
        double runsFor;
    };
    for (const Case c : {Case{0, 60}, Case{10, 70}}) {
        SCOPED_TRACE(c.addSecs);
        // Both recorders live inside the loop, so each case counts from zero.
        Recorder<LGEventAutoCollectOpen> openEvents;
        Recorder<LGEventAutoCollectTrigger> triggers;
        buffer()->ResetMaxAutoCollectTimeByAdd(c.addSecs);
        buffer()->OpenAutoCollect();
        EXPECT_FLOAT_EQ(buffer()->GetAutoCollectTime(), float(c.runsFor));
        Run(c.runsFor - 0.25);
        EXPECT_TRUE(buffer()->AutoCollectOpen);
        EXPECT_FLOAT_EQ(buffer()->GetAutoCollectTime(), 0.25f);
        Run(0.25);
        EXPECT_FALSE(buffer()->AutoCollectOpen);
        // One trigger falls on each half second of the full length: 60 / 0.5 = 120, and 70 / 0.5 =
        // 140. The same count five seconds later shows that closing stops them.
        EXPECT_EQ(triggers.Count(), size_t(c.runsFor / 0.5));
        Run(5);
        EXPECT_EQ(triggers.Count(), size_t(c.runsFor / 0.5));
        ASSERT_EQ(openEvents.Count(), 2u);
        EXPECT_TRUE(openEvents.seen[0].mIsOpen);
        EXPECT_FALSE(openEvents.seen[1].mIsOpen);
    }
}
