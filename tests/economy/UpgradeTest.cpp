/*
 * Checks the prices, affordability, purchases, bonuses and bonus texts of upgrades against a
 * seven-row table that the fixture builds itself, so the expected numbers can be worked out from
 * the rows. SetUp puts the rows in RefUpgrade::cacheMap, starts the factories and then creates
 * UpgradeMgr. The tests reach an upgrade by its row index and mostly set its level directly
 * instead of buying it. Balances are set through SetCash and DataMgr, and a counter fed by an
 * event listener shows that purchases were announced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "EconomyFixture.h"
#include "economy/boost/BufferMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/modules/UpgradeMgr.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/save/CfgKeys.h"

using namespace Kestrel;
using namespace economy_test;

namespace {

// The step is the bonus per level, so 0.05 at level 2 makes 0.1. A facID of 0 marks a row that
// counts for every factory, and grind is what an epic price rises by per level.
std::shared_ptr<RefUpgrade> Row(int32_t index, int32_t facID, UpgradeType type, ProfitType profit, float step,
                                int32_t max, int32_t baseCost, float grind) {
    auto row = std::make_shared<RefUpgrade>();
    row->Index = index;
    row->FactoryID = facID;
    row->UpgradeType = type;
    row->Name = "Upgrade " + std::to_string(index);
    row->Desc = "Adds {0}";
    row->BaseCost = baseCost;
    row->Profit = step;
    row->ProfitType = profit;
    row->Max = max;
    row->GrindRate = grind;
    return row;
}

// Lives outside the fixture because the listener is a plain function; SetUp zeroes it, or the
// count would carry over from one test to the next.
int sResearchRefreshes = 0;
void CountRefresh(const LGEventResearchRefresh&) {
    ++sResearchRefreshes;
}

// A small research table: factory 1's own upgrades, one of every factory, and epic ones.
class UpgradeFixture : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        LoadFixtureTables();
        RefUpgrade::cacheMap.Set(
            1, Row(1, 1, UpgradeType::Common, ProfitType::ConveyorSpeed, 0.05f, 20, 100, 1));
        RefUpgrade::cacheMap.Set(2,
                                 Row(2, 1, UpgradeType::Common, ProfitType::ResearchCost, 0.05f, 10, 300, 1));
        RefUpgrade::cacheMap.Set(3,
                                 Row(3, 0, UpgradeType::Common, ProfitType::ConveyorSpeed, 0.1f, 5, 100, 1));
        RefUpgrade::cacheMap.Set(
            4, Row(4, 2, UpgradeType::Common, ProfitType::ConveyorSpeed, 0.05f, 20, 100, 1));
        RefUpgrade::cacheMap.Set(5, Row(5, 0, UpgradeType::Epic, ProfitType::BoostTime, 0.5f, 10, 20, 10));
        RefUpgrade::cacheMap.Set(6,
                                 Row(6, 0, UpgradeType::Epic, ProfitType::AutoCollectTime, 0.5f, 10, 20, 10));
        RefUpgrade::cacheMap.Set(7, Row(7, 0, UpgradeType::Epic, ProfitType::FreeCash, 0.1f, 2, 30, 15));
        StartFactories();
        EventManager::AddListener<LGEventResearchRefresh>(&CountRefresh);
        sResearchRefreshes = 0;
        UpgradeMgr::Create();
    }
    void TearDown() override {
        EventManager::RemoveListener<LGEventResearchRefresh>(&CountRefresh);
        EconomyFixture::TearDown();
    }

    UpgradeMgr* Mgr() { return UpgradeMgr::Instance(); }
    // Throws on an index without a row, so a mistyped index ends the test with an error. The
    // reference leads to the manager's own entry, so a level set through it is what the manager's
    // sums see.
    UpgradeInfo& Info(int32_t index) {
        for (const auto& info : Mgr()->AllInfos())
            if (info->mRefUpgrade->Index == index) return *info;
        throw std::logic_error("no such upgrade");
    }
    void SetLevel(int32_t index, int32_t level) { Info(index).mLevel->SetVal(level); }
};

}  // namespace

TEST_F(UpgradeFixture, CommonPricesRiseTenfoldPerWholeStepAndEpicPricesLinearly) {
    struct Case {
        int32_t index;
        int32_t level;
        double price;
    };
    // For common rows x is 0.86 × (level + 1): its whole part is the power of ten and its fraction
    // is added to 1. Row 5 at level 3 costs 10 × 3 + 20 = 50.
    const Case cases[] = {
        {1, 0, 186.0},    // x = 0.86: 10^0 × 100 × 1.86
        {1, 1, 1720.0},   // x = 1.72: 10^1 × 100 × 1.72
        {1, 2, 15800.0},  // x = 2.58: 10^2 × 100 × 1.58
        {5, 0, 20.0},     // epic: GrindRate × level + BaseCost
        {5, 3, 50.0},
    };
    for (const Case& c : cases) {
        SetLevel(c.index, c.level);
        // The tolerance is relative because the prices span 20 to 15800: it allows 0.0002 at the
        // low end and 0.158 at the high end.
        EXPECT_NEAR(Info(c.index).UpCost(), c.price, c.price * 1e-5) << c.index << " at " << c.level;
    }
}

TEST_F(UpgradeFixture, ResearchBonusCutsCommonPricesAndFactoriesMultiplyThem) {
    // Two levels of 0.05 take a tenth off row 1's 186 and leave 167.4. Row 2 belongs to factory 1,
    // so factory 2 gets no cut.
    SetLevel(2, 2);  // -10 % on factory 1's research
    EXPECT_NEAR(Info(1).UpCost(), 186.0 * 0.9, 1e-3);
    EXPECT_NEAR(Mgr()->GetProfit(ProfitType::ResearchCost, 1), 0.1f, 1e-6);
    EXPECT_FLOAT_EQ(Mgr()->GetProfit(ProfitType::ResearchCost, 2), 0.0f);
}

TEST_F(UpgradeFixture, AtTheTopLevelTheCheckFailsWithMaxBeforeAnyBalance) {
    // Both balances are far above any price here, so only the level can make the checks on rows 3
    // and 7 fail.
    SetCash(1e30);
    DataMgr::Instance()->AddDiamond(1e9);
    SetLevel(3, 5);
    SetLevel(7, 2);
    EXPECT_EQ(Info(3).CanUpgrade().mCheckStatus, CheckStatus::Fail_MAX);
    EXPECT_EQ(Info(7).CanUpgrade().mCheckStatus, CheckStatus::Fail_MAX);
    EXPECT_FALSE(Info(3).CanFreeUpgradeCount());

    // With both balances at zero, a common upgrade below its top level can still be had for free,
    // while an epic one cannot.
    SetCash(0);
    DataMgr::Instance()->AddDiamond(-DataMgr::Instance()->mDiamond());
    EXPECT_EQ(Info(1).CanUpgrade().mCheckStatus, CheckStatus::Fail_CoinNotEnough);
    EXPECT_TRUE(Info(1).CanFreeUpgradeCount());
    EXPECT_EQ(Info(5).CanUpgrade().mCheckStatus, CheckStatus::Fail_DiamondNotEnough);
    EXPECT_FALSE(Info(5).CanFreeUpgradeCount());
}

TEST_F(UpgradeFixture, BuyingPaysInTheRightCurrencySavesTheLevelAndTellsTheGame) {
    SetCash(1000);
    // Adding the difference makes the balance exactly 25 whatever it was before; the epic price of
    // 20 then leaves 5.
    DataMgr::Instance()->AddDiamond(25 - DataMgr::Instance()->mDiamond());
    ASSERT_TRUE(Info(1).CanUpgrade().mSuccess);
    Info(1).Upgrade();
    EXPECT_NEAR(Cash(), 1000 - 186.0, 1e-3);
    // The default of 0 makes an unsaved level fail here.
    EXPECT_EQ(IntCfgKey("Upgrade_1_LV", 0).Val(), 1);
    ASSERT_TRUE(Info(5).CanUpgrade().mSuccess);
    Info(5).Upgrade();
    EXPECT_DOUBLE_EQ(DataMgr::Instance()->mDiamond(), 5.0);
    EXPECT_NEAR(Cash(), 1000 - 186.0, 1e-3);  // diamonds only
    EXPECT_EQ(sResearchRefreshes, 2);
}

TEST_F(UpgradeFixture, BoostBonusesLengthenTheBoostsByMinutes) {
    const float boost = BufferMgr::Instance()->mRealMaxBoostTime;
    const float autoCollect = BufferMgr::Instance()->mRealMaxAutoCollectTime;
    // Applies the effect of a gained level without a payment. The bonus is in minutes but the
    // boost times are in seconds, so each call adds 0.5 × 60 = 30.
    Info(5).OnSuccessUpgrade();
    Info(5).OnSuccessUpgrade();
    Info(6).OnSuccessUpgrade();
    EXPECT_FLOAT_EQ(BufferMgr::Instance()->mRealMaxBoostTime, boost + 60.0f);  // 2 × 0.5 min
    EXPECT_FLOAT_EQ(BufferMgr::Instance()->mRealMaxAutoCollectTime, autoCollect + 30.0f);
}

TEST_F(UpgradeFixture, ListsAndCountsTellFactoryOwnUpgradesFromThoseOfEveryFactory) {
    const auto common = Mgr()->GetTypeList(UpgradeType::Common, 1);
    ASSERT_EQ(common.size(), 2u);  // the upgrade of every factory is not listed
    EXPECT_EQ(common[0]->mRefUpgrade->Index, 1);
    EXPECT_EQ(common[1]->mRefUpgrade->Index, 2);
    EXPECT_EQ(Mgr()->GetTypeList(UpgradeType::Epic, 2).size(), 3u);
    EXPECT_TRUE(log.Contains("GetTypeList curFacID:1"));

    SetLevel(3, 2);
    SetLevel(4, 3);
    EXPECT_NEAR(Mgr()->GetProfit(ProfitType::ConveyorSpeed, 1), 0.2f, 1e-6);          // only row 3
    EXPECT_NEAR(Mgr()->GetProfit(ProfitType::ConveyorSpeed, 2), 0.2f + 0.15f, 1e-6);  // rows 3 and 4

    SetCash(150);
    DataMgr::Instance()->AddDiamond(-DataMgr::Instance()->mDiamond());
    EXPECT_EQ(Mgr()->GetCanUpgradeCount(1), 0);
    SetCash(200);  // row 1 (186) only: row 2 costs 558, row 3 at level 2 costs 15800
    EXPECT_EQ(Mgr()->GetCanUpgradeCount(1), 1);
    // Each upgrade is held against the whole balance, not against what the others would leave: 186
    // + 558 + 15800 is 16544, more than the 16000 here, and still all three count.
    SetCash(16000);  // rows 1, 2 and 3 of factory 1 and every factory; row 4 belongs to factory 2
    EXPECT_EQ(Mgr()->GetCanUpgradeCount(1), 3);
}

TEST_F(UpgradeFixture, BonusTextsFollowTheirKind) {
    struct Case {
        int32_t index;
        int32_t level;
        const char* text;
    };
    const Case cases[] = {
        {5, 3, "+1.5 min"},  // a boost length in minutes
        {2, 2, "-10%"},      // research gets cheaper
        {1, 4, "+20%"},
        {7, 0, "+0%"},
    };
    // The level is handed to GetProfitStr and never set on the upgrade, so the text must come from
    // the argument: 3 × 0.5 gives 1.5 min.
    for (const Case& c : cases)
        EXPECT_EQ(Info(c.index).GetProfitStr(c.level), c.text) << c.index;
}
