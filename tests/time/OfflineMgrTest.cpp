#include <gtest/gtest.h>

#include <algorithm>

#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/offline/OfflineMgr.h"
#include "framework/events/GameEvents.h"
#include "time/TimeFixture.h"
#include "ui/core/WindowMgr.h"
#include "ui/windows/WindowComponents.h"

using namespace Kestrel;
using time_test::Recorder;

namespace {

// The current factory's income, fixed by the test.
struct FixedIncome : IModeIncome {
    double perSec = 0.0;
    double IncomeBasePerSec() override { return perSec; }
};

class OfflineMgrTest : public time_test::TimeTest {
protected:
    void SetUp() override {
        TimeTest::SetUp();
        DataMgr::Instance();
        CoinMgr::Create();
        OfflineMgr::Create();
        income.perSec = 5;
        FactoryMgr::Instance()->RegIncome(&income);
        // The offline window is made from its template, as the launcher would.
        RegisterWindowComponents();
        WindowMgr::Instance()->RegUIPath("Kestrel/UI");
    }
    void TearDown() override {
        FactoryMgr::Instance()->RegIncome(nullptr);
        TimeTest::TearDown();
    }
    OfflineMgr* offline() { return OfflineMgr::Instance(); }
    double Cash() { return CoinMgr::Instance()->mCoin(); }
    bool OfflineWindowRequested() const {
        const auto& seen = windows.seen;
        return std::any_of(seen.begin(), seen.end(),
                           [](const LGEventOpenWindow& e) { return e.mName == OfflineMgr::kOfflineWindow; });
    }
    // Leaves the game for `secs` seconds of wall clock and comes back.
    void Away(double secs) {
        offline()->OnPause(true);
        clock.Advance(secs);
        offline()->OnPause(false);
    }

    FixedIncome income;
    Recorder<LGEventOpenWindow> windows;
};

}  // namespace

TEST_F(OfflineMgrTest, TheAbsenceIsPaidOneSecondAfterTheReturnAndALongOneOpensTheWindow) {
    struct Case {
        double away;
        double paid;
        bool window;
        int64_t windowSecs;
    };
    const Case cases[] = {
        {600, 150, true, 300},        // ten minutes: capped at 300 s × 5 × 0.1
        {45, 22.5, false, 0},         // short: paid silently
        {60, 30, false, 0},           // exactly the minimum: still silent
        {61, 30.5, true, 61},         // just over it
        {2 * 86400, 150, true, 300},  // the clock set forward two days pays up to the cap
        {0.4, 0, false, 0},           // under a second pays nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        WindowMgr::Instance()->CloseWindow(OfflineMgr::kOfflineWindow);
        windows.seen.clear();
        offline()->mOfflineWindowSecs = 0;
        const double before = Cash();
        Away(c.away);
        Run(0.75);
        EXPECT_DOUBLE_EQ(Cash(), before);
        Run(0.25);
        EXPECT_DOUBLE_EQ(Cash() - before, c.paid);
        EXPECT_EQ(OfflineWindowRequested(), c.window);
        EXPECT_EQ(offline()->mOfflineWindowSecs, c.windowSecs);
    }
}

TEST_F(OfflineMgrTest, TheFirstStartPaysNothingAndStoresNoLeaveTime) {
    offline()->OnPause(false);
    Run(2);
    EXPECT_DOUBLE_EQ(Cash(), 0.0);
    EXPECT_EQ(offline()->mKeyLastTimes->Val(), 0);
    EXPECT_FALSE(engine::SettingsStore::Instance().HasKey("Global_LastTime"));
    EXPECT_FALSE(log.Contains("passTime"));
}

TEST_F(OfflineMgrTest, EachAbsenceIsPaidOnce) {
    Away(100);
    Run(1);
    EXPECT_DOUBLE_EQ(Cash(), 50.0);
    EXPECT_EQ(offline()->mKeyLastTimes->Val(), Util::CurrentSeconds());
    clock.Advance(100);
    offline()->OnPause(false);  // a second return without leaving counts from the first return
    Run(1);
    EXPECT_DOUBLE_EQ(Cash(), 100.0);
    EXPECT_TRUE(log.Contains("passTime 100"));
}

TEST_F(OfflineMgrTest, AClockSetBackWhileAwayPaysNothingAndOpensNothing) {
    Recorder<LGCoinChange> coinChanges;
    int64_t raised = 0;
    offline()->OnOfflineSeconds.AddCallable([&raised](int64_t secs) { raised = secs; });
    Away(-3600);
    Run(2);
    EXPECT_DOUBLE_EQ(Cash(), 0.0);
    EXPECT_EQ(coinChanges.Count(), 0u);
    EXPECT_FALSE(OfflineWindowRequested());
    EXPECT_EQ(raised, -3600);
    EXPECT_TRUE(log.Contains("the clock went back 3600 seconds"));
    // The next absence is measured from the return.
    Away(30);
    Run(1);
    EXPECT_DOUBLE_EQ(Cash(), 15.0);
}

TEST_F(OfflineMgrTest, ThePaymentUsesTheIncomeOfTheFactoryShownWhenItIsPaid) {
    Away(100);
    income.perSec = 8;
    Run(1);
    EXPECT_DOUBLE_EQ(Cash(), 80.0);
}

TEST_F(OfflineMgrTest, TheLeaveTimeSurvivesARestart) {
    offline()->OnPause(true);
    ReopenStore();
    clock.Advance(600);
    OfflineMgr::Create();
    offline()->OnPause(false);
    Run(1);
    EXPECT_DOUBLE_EQ(Cash(), 150.0);
    EXPECT_TRUE(OfflineWindowRequested());
}

// Leaving again before the payment's second is up pays it at once: the leave time stored then
// starts the next absence, so a payment left waiting would be lost.
TEST_F(OfflineMgrTest, LeavingWithinTheFirstSecondPaysTheAbsenceAtOnce) {
    Away(600);
    Run(0.5);
    EXPECT_DOUBLE_EQ(Cash(), 0.0);
    offline()->OnPause(true);
    EXPECT_DOUBLE_EQ(Cash(), 150.0);
    EXPECT_FALSE(OfflineWindowRequested()) << "no window for a game that is leaving";
    Run(1);
    EXPECT_DOUBLE_EQ(Cash(), 150.0) << "paid once";
}
