/*
 * Checks the coin account and the manager that decides which account the cash goes to, against a
 * settings store opened in a temporary folder. A test changes a balance through AddCoin and then
 * compares what the account holds in memory, which notices came through EventManager and what text
 * the store keeps under the account's keys. Time moves by Time::Advance, so the pacing of notices
 * is counted in frames and not in real seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/coin/CoinBean.h"
#include "economy/coin/CoinMgr.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "framework/events/EventManager.h"
#include "support/TempDir.h"

using namespace Kestrel;

namespace {

// Counts both kinds of coin notice and keeps the amounts of the latest change. EventManager is
// given this object's address, so the destructor has to remove both listeners before the address
// goes stale.
struct CoinEvents {
    int changes = 0;
    int coalesced = 0;
    LGCoinChange last;
    void OnChange(const LGCoinChange& e) {
        ++changes;
        last.mNewVal = e.mNewVal;
        last.mOldVal = e.mOldVal;
        last.mChangeVal = e.mChangeVal;
    }
    void OnOpt(const LGCoinOptChange&) { ++coalesced; }
    CoinEvents() {
        EventManager::AddListener<LGCoinChange>(this, &CoinEvents::OnChange);
        EventManager::AddListener<LGCoinOptChange>(this, &CoinEvents::OnOpt);
    }
    ~CoinEvents() {
        EventManager::RemoveListener<LGCoinChange>(this, &CoinEvents::OnChange);
        EventManager::RemoveListener<LGCoinOptChange>(this, &CoinEvents::OnOpt);
    }
};

class CoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::SettingsStore::Instance().Open(dir.Path());
    }
    // Members are destroyed after TearDown, so the folder still exists while the store closes.
    void TearDown() override { engine::SettingsStore::Instance().Close(); }
    testing_support::TempDir dir;
    engine::LogCapture log;
};

TEST_F(CoinTest, EarningAndSpendingMoveBalanceAndTotalWithOneNoticeEach) {
    CoinEvents events;
    CoinBean bean("Test_Coin", 0.0);
    bean.AddCoin(50);
    EXPECT_EQ(events.last.mOldVal, 0);
    EXPECT_EQ(events.last.mNewVal, 50);
    bean.AddCoin(-30);
    EXPECT_EQ(events.changes, 2);
    EXPECT_EQ(events.last.mOldVal, 50);
    EXPECT_EQ(events.last.mNewVal, 20);
    EXPECT_EQ(events.last.mChangeVal, -30);
    EXPECT_EQ(bean.mCoin(), 20);
    EXPECT_EQ(bean.mTotalCoin(), 50);  // spending never lowers the total
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("Test_Coin", ""), "20");
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("Test_Coin_Total", ""), "50");
}

TEST_F(CoinTest, TheCoalescedNoticeComesAtMostOncePerFifthOfASecond) {
    CoinEvents events;
    CoinBean bean("Test_Coin", 0.0);
    // One change every 0.03 s frame for 60 frames: the notice comes every seventh frame (0.21 s).
    for (int frame = 0; frame < 60; ++frame) {
        engine::Time::Advance(0.03f);
        bean.AddCoin(1);
        bean.LogicUpdate();
    }
    EXPECT_EQ(events.changes, 60);
    // Seven frames make 0.21 s, so 60 frames hold 8 full rounds (56 frames) and leave 4 changes
    // still to be told.
    EXPECT_EQ(events.coalesced, 8);
    // Frames without changes: the changes of the last four frames are told once, then nothing.
    for (int frame = 0; frame < 60; ++frame) {
        engine::Time::Advance(0.03f);
        bean.LogicUpdate();
    }
    EXPECT_EQ(events.coalesced, 9);
}

TEST_F(CoinTest, AmountsThatAreNotNumbersAreRefused) {
    CoinEvents events;
    CoinBean bean("Test_Coin", 7.0);
    for (double bad :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        bean.AddCoin(bad);
    EXPECT_EQ(bean.mCoin(), 7);
    EXPECT_EQ(events.changes, 0);
    // One log line per refused amount: NaN and the two infinities make 3.
    EXPECT_EQ(log.Count("AddCoin refused a non-finite amount"), 3u);
}

TEST_F(CoinTest, GlobalAccountIsGlobalCoinUntilReplacedByTheOldSaveKey) {
    CoinMgr::Create();
    CoinMgr::Instance()->AddCoin(5);
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("Global_Coin", ""), "5");
    // Nothing is stored under "Coin" yet, so this account starts at its default of 100. That
    // default does not count as earned: the total below is 5 + 1 = 6.
    CoinMgr::Instance()->ReplaceGlobalCoin(std::make_unique<DoubleCfgKey>("Coin", 100.0));
    EXPECT_EQ(CoinMgr::Instance()->mCoin(), 100);
    CoinMgr::Instance()->AddCoin(1);
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("Coin", ""), "101");
    // The total stays under the global account's key.
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("Global_Coin_Total", ""), "6");
    EXPECT_TRUE(CoinMgr::IsEnabled);
}

TEST_F(CoinTest, PerFactoryCashIsUsedOnlyOnceEnabled) {
    struct OneAccount : ICoin {
        CoinBean bean{"Fac_9_Coin", 0.0};
        CoinBean* mCoinBean() override { return &bean; }
    } provider;
    CoinMgr::Create();
    // Naming a provider is not enough: the 3 still goes to the global account. After EnableFacCoin
    // the 4 goes to the provider's bean, and the global balance stays at 3.
    CoinMgr::Instance()->mICoin = &provider;
    CoinMgr::Instance()->AddCoin(3);
    EXPECT_EQ(provider.bean.mCoin(), 0);
    CoinMgr::Instance()->EnableFacCoin(&provider);
    CoinMgr::Instance()->AddCoin(4);
    EXPECT_EQ(provider.bean.mCoin(), 4);
    EXPECT_EQ(CoinMgr::Instance()->mGlobalCoinBean->mCoin(), 3);
}

}  // namespace
