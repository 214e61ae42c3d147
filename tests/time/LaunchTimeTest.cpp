/*
 * Starts the whole game without a window and checks that the time-based features are wired
 * together, where the other tests create single managers. Each test calls StartGame, which steps
 * the app until the launch has finished, and then moves simulated time with Run and the wall clock
 * with clock.Advance. Focus changes and quitting go through the app, so the leave time, the
 * offline payment and the daily counters are reached by the same path as in play.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/launch/GameLaunch.h"
#include "economy/boost/BufferMgr.h"
#include "economy/coin/CoinMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/factory/HeroInfo.h"
#include "economy/fly/FlyMgr.h"
#include "economy/noad/LocalDate.h"
#include "economy/noad/NoAdMgr.h"
#include "economy/offline/OfflineMgr.h"
#include "framework/debug/DebugMgr.h"
#include "framework/events/GameEvents.h"
#include "time/TimeFixture.h"
#include "ui/core/WindowMgr.h"

using namespace Kestrel;
using time_test::Recorder;

namespace {

// A fixed income makes the offline payment a number that can be worked out by hand.
struct FixedIncome : IModeIncome {
    double IncomeBasePerSec() override { return 5.0; }
};

// The whole game started headless, with the wall clock in the test's hand.
class LaunchTimeTest : public ::testing::Test {
protected:
    // The manual clock and the temporary settings folder are in place before StartGame runs, so
    // the launch already works with them.
    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Info);
        clock.Use();
        ASSERT_TRUE(engine::SettingsStore::Instance().Open(dir.Path()));
    }
    // The income and the clock are members of this fixture. The shared instances must let go of
    // them here, before the fixture is destroyed.
    void TearDown() override {
        FactoryMgr::Instance()->RegIncome(nullptr);
        engine::WallClock::ResetSource();
    }
    void StartGame() {
        kestrel::CommandLine cmd;
        cmd.acceptPrivacy = true;  // a player who taps agree
        kestrel::BuildFirstScene(cmd);
        // Allows at most 600 steps of a sixtieth, ten simulated seconds, so a launch that never
        // finishes fails the assertion below instead of hanging.
        for (int i = 0; i < 600 && !GameLaunch::Instance()->inited; ++i)
            app.Step(1.0f / 60.0f);
        ASSERT_TRUE(GameLaunch::Instance()->inited);
        FactoryMgr::Instance()->RegIncome(&income);
    }
    void Run(double seconds) {
        // Quarter-second steps, with 0.5 added so the cast rounds to the nearest count: 0.75
        // seconds gives 3.5, cut to 3 steps.
        for (int i = 0; i < int(seconds * 4 + 0.5); ++i)
            app.Step(0.25f);
    }
    double Cash() { return CoinMgr::Instance()->mCoin(); }
    bool OfflineWindowRequested() const {
        return std::any_of(windows.seen.begin(), windows.seen.end(),
                           [](const LGEventOpenWindow& e) { return e.mName == OfflineMgr::kOfflineWindow; });
    }

    testing_support::TempDir dir;
    engine::LogCapture log;
    engine::WallClock::Manual clock{time_test::kStartUnixSeconds};
    engine::App app;
    FixedIncome income;
    Recorder<LGEventOpenWindow> windows;
};

}  // namespace

TEST_F(LaunchTimeTest, TheFirstLaunchPaysNothing) {
    StartGame();
    const double start = Cash();
    Run(2);
    EXPECT_DOUBLE_EQ(Cash(), start);
    // Zero means that no leave time has been stored, so there is no absence to pay for.
    EXPECT_EQ(OfflineMgr::Instance()->mKeyLastTimes->Val(), 0);
}

TEST_F(LaunchTimeTest, LosingFocusForTenMinutesPaysOneSecondAfterFocusComesBack) {
    StartGame();
    const double start = Cash();
    app.SetFocus(false);
    EXPECT_EQ(OfflineMgr::Instance()->mKeyLastTimes->Val(), Util::CurrentSeconds());
    clock.Advance(600);
    app.SetFocus(true);
    // The payment falls due one second after the return: nothing at 0.75, all of it a quarter
    // second later.
    Run(0.75);
    EXPECT_DOUBLE_EQ(Cash(), start);
    Run(0.25);
    // The 600 seconds away are capped at 300, and 300 × 5 × 0.1 = 150.
    EXPECT_DOUBLE_EQ(Cash() - start, 150.0);
    EXPECT_TRUE(OfflineWindowRequested());
    EXPECT_EQ(OfflineMgr::Instance()->mOfflineWindowSecs, 300);
    EXPECT_TRUE(WindowMgr::Instance()->IsOpen(OfflineMgr::kOfflineWindow));
}

TEST_F(LaunchTimeTest, QuittingStoresTheLeaveTime) {
    StartGame();
    // Separates quitting from the start, so the stored time matches only if it was taken at the
    // quit.
    clock.Advance(30);
    app.Quit();
    EXPECT_EQ(OfflineMgr::Instance()->mKeyLastTimes->Val(), Util::CurrentSeconds());
    EXPECT_TRUE(engine::SettingsStore::Instance().HasKey("Global_LastTime"));
}

TEST_F(LaunchTimeTest, LosingFocusDropsTheDailyCountersOfOtherDays) {
    StartGame();
    NoAdMgr* noAd = NoAdMgr::Instance();
    // Uses are counted only once ads are removed; without this call there would be no counter to
    // drop.
    noAd->NoAd();
    noAd->IncLimitCount(CommonAdType::CommonAD_Merge, 3);
    // Built before the clock moves, because TodayText follows the clock.
    const std::string yesterdayKey = "NoAdLimit_CommonAD_Merge_" + TodayText();
    clock.Advance(86400);
    app.SetFocus(false);
    EXPECT_FALSE(engine::SettingsStore::Instance().HasKey(yesterdayKey));
    EXPECT_TRUE(noAd->mKeys->Val().empty());
    app.SetFocus(true);
}

TEST_F(LaunchTimeTest, TheFirstFlyingBonusCrossesSixtySecondsAfterTheStart) {
    // Listening starts before the launch, so a bonus sent too early during startup would be
    // counted as well.
    Recorder<LGEventShowFlyReward> flights;
    StartGame();
    Run(59.5);
    EXPECT_EQ(flights.Count(), 0u);
    Run(0.75);
    EXPECT_EQ(flights.Count(), 1u);
    EXPECT_TRUE(FlyMgr::Instance()->IsShowFly);
}

TEST_F(LaunchTimeTest, DebugCommandsOpenTheBoostTheFlyingBonusAndRemoveAds) {
    StartGame();
    Recorder<LGEventSpeedBoostOpen> boosts;
    Recorder<LGEventShowFlyReward> flights;
    auto* debug = DebugMgr::Instance();
    EXPECT_TRUE(debug->RunMenu("OpenBoost-R"));
    EXPECT_TRUE(BufferMgr::Instance()->BoostOpen);
    EXPECT_TRUE(debug->RunMenu("飞行-T"));
    EXPECT_TRUE(FlyMgr::Instance()->IsShowFly);
    EXPECT_TRUE(debug->RunMenu("NoAd"));
    EXPECT_TRUE(NoAdMgr::Instance()->IsNoAdForever());
    EXPECT_EQ(boosts.Count(), 1u);
    EXPECT_EQ(flights.Count(), 1u);

    // Closed by hand, so that finding it open at the end proves the R key worked.
    BufferMgr::Instance()->BoostOpen = false;
    EXPECT_FALSE(debug->OnKey(KeyCode::R));  // keys act only in a debug run
    DebugMgr::IsDebug = true;
    EXPECT_TRUE(debug->OnKey(KeyCode::R));
    EXPECT_TRUE(debug->OnKey(KeyCode::T));
    // The flag is static and would otherwise stay set for later tests.
    DebugMgr::IsDebug = false;
    EXPECT_TRUE(BufferMgr::Instance()->BoostOpen);
    // The bonus from the menu command was never hidden, yet the T key sends a second one: the
    // debug command does not wait for the screen to be free.
    EXPECT_EQ(flights.Count(), 2u);
}

TEST_F(LaunchTimeTest, WhileTheProfitBoostRunsEveryBallEarnsTwice) {
    StartGame();
    FactoryInfo* factory = FactoryDataMgr::Instance()->CurFactoryInfo();
    ASSERT_TRUE(factory && !factory->mHeros.empty());
    auto hero = factory->mHeros[0];
    const double price = hero->UnitPrice();
    BufferMgr::Instance()->OpenProfitBuff(60);
    EXPECT_DOUBLE_EQ(hero->UnitPrice(), 2 * price);
    // One second past the end of the 60-second boost, after which the price must fall back to the
    // value read before it.
    clock.Advance(61);
    Run(1);
    EXPECT_DOUBLE_EQ(hero->UnitPrice(), price);
}

TEST_F(LaunchTimeTest, AnAddHeroOfferOnAFullBoardShowsNoButton) {
    StartGame();
    FactoryInfo* factory = FactoryDataMgr::Instance()->CurFactoryInfo();
    ASSERT_TRUE(factory);
    // Summons heroes until the board refuses another. The bound of 100 keeps the loop finite, and
    // the assertion after it makes sure the board really is full.
    for (int i = 0; i < 100 && factory->CanADSummonUp().mSuccess; ++i)
        factory->OnSuccessUpSummon(1, false);
    ASSERT_FALSE(factory->CanADSummonUp().mSuccess);
    Recorder<LGEventShowFlyBtn> buttons;
    // No callback is installed by this test, so the refusal shows that the launched game itself
    // connects the board to the offers.
    FlyMgr::Instance()->OpenFlyBtn(FlyRewardType::AddHero);
    EXPECT_EQ(buttons.Count(), 0u);
    EXPECT_TRUE(log.Contains("FlyMgr IsFlyTypeEnable false AddHero"));
    FlyMgr::Instance()->OpenFlyBtn(FlyRewardType::Coin);
    EXPECT_EQ(buttons.Count(), 1u);
}
