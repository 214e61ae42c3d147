/*
 * Checks the factory model from a fresh game to unlocking the next factory: balls and their slots,
 * prices, income, saved keys and the requests sent by windows. A test sets tuning or stored values
 * first and then calls StartFactories, because the model takes them up when it is created. After
 * that it acts through the model or through broadcast events and compares the objects in memory
 * with the keys in the store. Old mode is the default; one test turns it off to check the newer
 * key names.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "economy/boost/BufferMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/fly/FlyMgr.h"
#include "engine/store/SettingsStore.h"
#include "framework/events/EventManager.h"
#include "framework/events/Send.h"
#include "localization/ScriptLocalization.h"
#include "ui/windows/MsgTipWindow.h"

using namespace Kestrel;
using economy_test::EconomyFixture;

namespace {

engine::SettingsStore& Store() {
    return engine::SettingsStore::Instance();
}

class FactoryModelTest : public EconomyFixture {};

TEST_F(FactoryModelTest, AFreshGameUnlocksFactoryOneWithOneBall) {
    auto* data = StartFactories();
    FactoryInfo* first = Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(data->CurFacID(), 1);
    EXPECT_TRUE(first->IsUnlock());
    EXPECT_EQ(first->mLayoutLevel(), 1);
    EXPECT_EQ(first->mHeroMaxNum(), 12);
    ASSERT_EQ(first->mHeros.size(), 1u);
    EXPECT_EQ(first->mHeros[0]->mHeroPos(), 0);
    EXPECT_EQ(first->mHeros[0]->mLevel(), 1);
    EXPECT_EQ(first->mKeySummonLV->Val(), 1);
    EXPECT_EQ(Cash(), 100);
    EXPECT_EQ(first->mLayoutPrefabName(), "Layout_1_1");
    EXPECT_EQ(first->mHeros[0]->Prefab(), "Kestrel/Hero/Ball_1_1");
    EXPECT_TRUE(log.Contains("Init Fac Data"));
    EXPECT_TRUE(log.Contains("InitDic item.Key 3 "));
    EXPECT_FALSE(Factory(2)->IsUnlock());
    // Old-save keys.
    EXPECT_EQ(Store().GetInt("Fac_Unlocked_1", 0), 1);
    EXPECT_EQ(Store().GetString("Fac_Hero_Pos_1", "?"), "0");
    EXPECT_EQ(Store().GetInt("Fac_Summon_Times_1", 0), 1);
    // The default of -1 coming back shows that nothing is stored under factory 0: the key carries
    // the factory's id, which starts at 1, while ball slots start at 0.
    EXPECT_EQ(Store().GetInt("Fac_0_Hero_0_lv", -1), -1);
    EXPECT_EQ(Store().GetInt("Fac_1_Hero_0_lv", 0), 1);
}

TEST_F(FactoryModelTest, FactoriesBeyondTheTableLoopTheirTemplateButKeepTheirOwnValues) {
    StartFactories();
    FactoryInfo* fifth = Factory(5);
    ASSERT_NE(fifth, nullptr);
    // The table has three factories, so the fifth borrows the looks of the second: (5 - 1) % 3 + 1
    // = 2. Init then unlocks it under its own id, and factory 2 stays locked in the store. Ids
    // below 1 have no factory and give null.
    EXPECT_EQ(fifth->RefFactoryID(), 5);
    EXPECT_EQ(fifth->FacPrefabName(), "Factory_B");
    EXPECT_EQ(fifth->mLayoutPrefabName(), "Layout_2_1");
    fifth->Init();
    EXPECT_EQ(Store().GetInt("Fac_Unlocked_5", 0), 1);
    EXPECT_EQ(Store().GetInt("Fac_Unlocked_2", 0), 0);
    EXPECT_EQ(fifth->HeroLevel2Prefab(1), "Kestrel/Hero/Ball_2_1");
    EXPECT_EQ(Factory(0), nullptr);
    EXPECT_EQ(Factory(-3), nullptr);
}

TEST_F(FactoryModelTest, UnlockPricesGrowWithTheFactory) {
    auto* data = StartFactories();
    EXPECT_DOUBLE_EQ(data->UnlockCost(2), 16000000);
    EXPECT_DOUBLE_EQ(data->UnlockCost(3), 32000000);
}

TEST_F(FactoryModelTest, NewBallsTakeTheLowestFreeSlot) {
    StartFactories();
    FactoryInfo* f = Current();
    AddResting(f, {1, 1, 1, 1});  // slots 1..4 after the first ball in slot 0
    // Freeing slots 0 and 2 leaves 1, 3 and 4 taken. The new balls fill 0, then 2, then the next
    // unused slot 5, while the saved list keeps the order of arrival and not the order of slots.
    f->DeleteHero(f->HeroOfID(0));
    f->DeleteHero(f->HeroOfID(2));
    EXPECT_EQ(f->SummonHero(1)->mHeroPos(), 0);
    EXPECT_EQ(f->SummonHero(1)->mHeroPos(), 2);
    EXPECT_EQ(f->SummonHero(1)->mHeroPos(), 5);
    EXPECT_EQ(f->mKeyHeroIDs->Val(), (std::vector<int32_t>{1, 3, 4, 0, 2, 5}));
}

TEST_F(FactoryModelTest, OldSaveBallsUseTheirSlotAsId) {
    StartFactories();
    FactoryInfo* f = Current();
    AddResting(f, {1, 1, 1});
    // The first ball holds slot 0 and the three added ones hold 1 to 3, so this one gets slot 4
    // and with it id 4. As the id already tells the slot, no position key is made.
    auto hero = f->SummonHero(2);
    EXPECT_EQ(hero->mHeroPos(), 4);
    EXPECT_EQ(hero->mHeroID, 4);
    EXPECT_EQ(hero->mKeyHeroPos, nullptr);
    EXPECT_EQ(Store().GetInt("Fac_1_Hero_4_lv", 0), 2);
    EXPECT_FALSE(Store().HasKey("Fac_1_Hero_4_Pos"));
}

TEST_F(FactoryModelTest, NewKeyBallsTakeGameWideItemIdsAndStoreTheirSlot) {
    // Has to come before StartFactories, which chooses the cash account by this value.
    Tuning().mUseOldMode = false;
    StartFactories();
    FactoryInfo* f = Current();
    EXPECT_EQ(Cash(), 0);                 // the new mode starts from "Global_Coin" with 0
    EXPECT_EQ(f->mHeros[0]->mHeroID, 1);  // the first item id of a fresh install
    AddResting(f, {1, 1, 1});
    // Ids come from the game-wide counter starting at 1 and slots start at 0, so the fifth ball
    // has id 5 in slot 4. The two differ, which is why the slot needs a key of its own in this
    // mode.
    auto hero = f->SummonHero(2);
    EXPECT_EQ(hero->mHeroPos(), 4);
    EXPECT_EQ(hero->mHeroID, 5);
    EXPECT_EQ(Store().GetInt("Fac_1_Hero_5_Pos", -1), 4);
    EXPECT_EQ(Store().GetInt("Fac_1_Hero_5_lv", 0), 2);
    EXPECT_EQ(Store().GetString("Fac_1_HeroIDs", ""), "1,2,3,4,5");
    EXPECT_EQ(Store().GetInt("Fac_1_Unlocked", 0), 1);
    EXPECT_EQ(Store().GetInt("Fac_1_Summon", 0), 1);
    EXPECT_EQ(Store().GetInt("Global_MaxItemID", 0), 5);
    // The slot value stays stored when the ball goes; its level does not.
    f->DeleteHero(hero);
    EXPECT_TRUE(Store().HasKey("Fac_1_Hero_5_Pos"));
    EXPECT_FALSE(Store().HasKey("Fac_1_Hero_5_lv"));
}

TEST_F(FactoryModelTest, BallQueries) {
    StartFactories();
    FactoryInfo* f = Current();
    ClearBoard(f);
    // An empty board still answers level 1 as its highest. An unknown id gets order 0, the same
    // answer as the first ball, so OrderOfHero cannot tell whether a ball exists; HeroOfID can, by
    // returning null.
    EXPECT_EQ(f->CurMaxHeroLevel(), 1);
    EXPECT_EQ(f->OrderOfHero(7), 0);
    // On the cleared board these balls take slots and ids 0 to 3, so ids and orders agree in the
    // checks below.
    AddResting(f, {3, 1, 3, 2});
    EXPECT_EQ(f->CurMaxHeroLevel(), 3);
    EXPECT_EQ(f->HeroCountOfLevel(3), 2);
    EXPECT_EQ(f->OrderOfHero(2), 2);
    EXPECT_EQ(f->HeroOfID(1)->mHeroOrder(), 1);
    EXPECT_EQ(f->HeroOfID(9), nullptr);
    EXPECT_EQ(f->mHeroNum(), 4);
}

TEST_F(FactoryModelTest, IncomePerSecondSumsUnitPricesTimesLayoutOverThirty) {
    StartFactories();
    FactoryInfo* f = Current();
    ClearBoard(f);
    f->mKeyLayoutLevel->SetVal(3);
    AddResting(f, {1, 1});
    // Two level 1 balls at 4 each make 8; times layout level 3 that is 24, and over 30 it is 0.8.
    // No boost runs here, so the base and the full income are equal.
    EXPECT_DOUBLE_EQ(f->IncomeBasePerSec(), 0.8);
    EXPECT_DOUBLE_EQ(f->IncomePerSec(), 0.8);
    EXPECT_DOUBLE_EQ(FactoryMgr::Instance()->IncomeBasePerSec(), 0.8);
}

// One row of the price table; `name` is printed when its check fails, because all rows share one
// loop.
struct UnitPriceCase {
    const char* name;
    int32_t facID;
    int32_t level;
    HeroType type;
    int32_t incomeLevel;
    double expected;
};

TEST_F(FactoryModelTest, UnitPriceFollowsLevelLookAndIncome) {
    StartFactories();
    // In factory 1 the base price is 4, 14 or 48 for levels 1 to 3. A rare look multiplies it by
    // 1.5 and a legend look by 2.5, and income level 3 gives 1.2. Factory 2 at level 2 comes to 14
    // * 0.5 * 3 = 21.
    const UnitPriceCase cases[] = {
        {"normal level 1", 1, 1, HeroType::Normal, 1, 4},
        {"rare level 2", 1, 2, HeroType::Rare, 1, 14 * 1.5},
        {"legend level 3", 1, 3, HeroType::Legend, 1, 48 * 2.5},
        {"income level 3", 1, 1, HeroType::Normal, 3, 4 * 1.2},
        {"factory 2 level 2", 2, 2, HeroType::Normal, 1, 14 * 0.5 * 3},
    };
    for (const auto& c : cases) {
        FactoryInfo* f = Factory(c.facID);
        if (!f->IsUnlock()) f->Init();
        // Look and income level are set anew for each case, since factory 1 is used by several and
        // would otherwise keep the values of the case before. The ball is deleted at the end for
        // the same reason.
        f->SetHeroLevelType(c.level, c.type);
        f->mKeyIncomeLV->SetVal(c.incomeLevel);
        auto hero = f->SummonHero(c.level);
        EXPECT_DOUBLE_EQ(hero->UnitPrice(), c.expected) << c.name;
        f->DeleteHero(hero);
    }
}

TEST_F(FactoryModelTest, UnitPricesFollowIncomeAndLookChangesAfterTheFirstRead) {
    StartFactories();
    FactoryInfo* f = Current();
    auto hero = f->mHeros[0];
    // This first read matters: a price remembered from here must be refreshed by the changes that
    // follow. One income step turns 4 into 4.4, and the legend look turns that into 11.
    EXPECT_DOUBLE_EQ(hero->UnitPrice(), 4);
    f->OnSuccessUpIncome();
    EXPECT_DOUBLE_EQ(hero->UnitPrice(), 4.4);
    f->SetHeroLevelType(1, HeroType::Legend);
    EXPECT_DOUBLE_EQ(hero->UnitPrice(), 4.4 * 2.5);
    EXPECT_EQ(Store().GetInt("Fac_1_HeroLV_1_Type", -1), int32_t(HeroType::Legend));
    // The profit notice makes no difference to the price while no boost has been started.
    BufferMgr::Instance()->mProfitSubject.Notify();
    EXPECT_DOUBLE_EQ(hero->UnitPrice(), 4.4 * 2.5);
}

TEST_F(FactoryModelTest, AScoreCreditsTheUnitPrice) {
    StartFactories();
    auto hero = Current()->mHeros[0];
    // Old mode starts with 100 in cash, so one score of 4 leaves 104.
    EXPECT_DOUBLE_EQ(hero->TriggerAddCoin(), 4);
    EXPECT_DOUBLE_EQ(Cash(), 104);
}

TEST_F(FactoryModelTest, ASavedListNamingABallTwiceKeepsOneBall) {
    // The factory is stored as unlocked, so the model reads the saved list instead of starting a
    // fresh game with its first ball. The second 0 names a ball that is already there; it is
    // dropped, and the list is saved again as "0,3".
    Store().SetInt("Fac_Unlocked_1", 1);
    Store().SetString("Fac_Hero_Pos_1", "0,3,0");
    StartFactories();
    FactoryInfo* f = Current();
    EXPECT_EQ(f->mHeros.size(), 2u);
    EXPECT_EQ(Store().GetString("Fac_Hero_Pos_1", ""), "0,3");
    EXPECT_TRUE(log.Contains("saved value Fac_Hero_Pos_1 lists 1 balls the board of 12 slots cannot hold"));
    EXPECT_FALSE(log.Contains("CfgKey has existed"));
}

TEST_F(FactoryModelTest, ShownFactoryIsClampedAndNavigationStaysInBounds) {
    // A stored id below 1 is brought up to factory 1 when the model starts.
    Store().SetInt("FacMgr_CurFacID", -4);
    auto* data = StartFactories();
    EXPECT_EQ(data->CurFacID(), 1);
    EXPECT_FALSE(data->IsShowPre());
    EXPECT_TRUE(data->IsShowNext());
    EXPECT_TRUE(data->IsShowUnlock());
    int changes = 0;
    struct Counter {
        int* n;
        void On(SendArgs) { ++*n; }
    } counter{&changes};
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack(&counter, &Counter::On));
    data->NextFactor(false);  // refused: there is no factory 0
    EXPECT_EQ(data->CurFacID(), 1);
    EXPECT_TRUE(log.Contains("NextFactor refused"));
    data->NextFactor(true);
    EXPECT_EQ(data->CurFacID(), 2);
    // The refused step sent no notice; only the step to factory 2 did.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(data->IsShowNext());  // factory 2 is locked
    EXPECT_TRUE(data->IsShowPre());
    EXPECT_EQ(Store().GetInt("FacMgr_CurFacID", 0), 2);
    // The callback points at a local object, so it must be removed before the test returns. The
    // checks since registering are all EXPECT, because a failed ASSERT would leave the function
    // before reaching this line.
    Send::UnregisterMsg(SendType::FactoryChange, BroadcastCallBack(&counter, &Counter::On));
}

TEST_F(FactoryModelTest, UnlockingThroughTheGlobalCashPaysAndGivesTheFirstBall) {
    auto* data = StartFactories();
    data->NextFactor(true);
    // One coin below the price of 16000000. The attempt shows a tip and takes nothing; exactly the
    // price is enough and leaves 0.
    SetCash(15999999);
    EXPECT_EQ(data->CanUnlockByGlobal(2).mCheckStatus, CheckStatus::Fail_CoinNotEnough);
    // The tip count is shared by the whole program, so the check compares it with the value before
    // the attempt.
    const int tips = MsgTipWindow::TipCount();
    EXPECT_FALSE(data->UnlockCurWorld());
    EXPECT_EQ(MsgTipWindow::TipCount(), tips + 1);
    EXPECT_EQ(MsgTipWindow::LastTip(), ScriptLocalization::Msg_CheckFailed());
    EXPECT_FALSE(Factory(2)->IsUnlock());
    EXPECT_EQ(Cash(), 15999999);
    SetCash(16000000);
    EXPECT_TRUE(data->mCanUnlock());
    EXPECT_TRUE(data->UnlockCurWorld());
    EXPECT_EQ(Cash(), 0);
    EXPECT_TRUE(data->mIsUnlock());
    EXPECT_EQ(Factory(2)->mHeros.size(), 1u);
    EXPECT_EQ(data->CanUnlockByGlobal(2).mCheckStatus, CheckStatus::Fail);  // already unlocked
}

}  // namespace

namespace {

TEST_F(FactoryModelTest, WindowRequestsReachTheCurrentFactory) {
    FlyMgr::Create();
    auto* data = StartFactories();
    FactoryInfo* f = Current();
    // The ball selection: the chosen look for the level, then a ball of that level.
    EventManager::Broadcast(UIEventHeroSelected(2, int32_t(HeroType::Rare)));
    EXPECT_EQ(f->GetHeroLevelType(2), HeroType::Rare);
    ASSERT_EQ(f->mHeros.size(), 2u);
    EXPECT_EQ(f->mHeros.back()->mLevel(), 2);
    // The flying bonus's extra ball comes at the highest level on the board.
    EventManager::Broadcast(UIEventSummonHeroByAD());
    // The board holds levels 1 and 2 at this point, so the extra ball comes at level 2.
    EXPECT_EQ(f->mHeros.back()->mLevel(), 2);
    EXPECT_EQ(f->mHeros.size(), 3u);
    // The flying bonus asks whether a ball fits.
    ASSERT_TRUE(FlyMgr::Instance()->mFuncCheckAddHero);
    EXPECT_TRUE(FlyMgr::Instance()->mFuncCheckAddHero());
    // Three balls are on the board; nine more fill the 12 slots of layout level 1, and the same
    // question is now answered with no.
    AddResting(f, std::vector<int32_t>(9, 1));
    EXPECT_FALSE(FlyMgr::Instance()->mFuncCheckAddHero());
    // The new-world window's enter button.
    data->NextFactor(true);
    // Exactly the price of factory 2, so entering it through the event must leave no cash.
    SetCash(16000000);
    EventManager::Broadcast(UIEventEnterNextWorld());
    EXPECT_TRUE(Factory(2)->IsUnlock());
    EXPECT_DOUBLE_EQ(Cash(), 0);
}

}  // namespace
