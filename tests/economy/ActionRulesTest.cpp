/*
 * Checks the rules for what can be done with a factory: summon balls, merge three of them, enlarge
 * the board, raise the income and unlock the next factory. The Can calls report the first
 * obstacle, the paid calls run such a check, take the price and act, and the OnSuccess calls act
 * without the cash check. The tests arrange cash, board level and resting balls through the
 * fixture, make a call, then compare cash, board, stored keys and sent events. Factories must be
 * started before one is used.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EconomyFixture.h"
#include "engine/store/SettingsStore.h"
#include "framework/events/EventManager.h"
#include "localization/ScriptLocalization.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/NoticeWindows.h"

using namespace Kestrel;
using economy_test::EconomyFixture;

namespace {

// Records board events for as long as it lives. The listeners are registered with this object's
// address, so the destructor has to remove the same four, or a later event would call into a dead
// object. Create it before the factories start if the first ball's event matters.
struct BoardEvents {
    std::vector<int32_t> added;
    std::vector<int32_t> reloaded;
    int merges = 0;
    int layouts = 0;
    LGEventMergeHero lastMerge;
    void OnAdd(const LGEventAddHero& e) { added.push_back(e.mHeroID); }
    void OnReload(const LGEventReloadHero& e) { reloaded.push_back(e.mHeroID); }
    void OnLayout(const LGEventReloadLayout&) { ++layouts; }
    void OnMerge(const LGEventMergeHero& e) {
        ++merges;
        lastMerge.mFactoryID = e.mFactoryID;
        lastMerge.mNewHeroID = e.mNewHeroID;
        lastMerge.mDelHeroIds = e.mDelHeroIds;
    }
    BoardEvents() {
        EventManager::AddListener<LGEventAddHero>(this, &BoardEvents::OnAdd);
        EventManager::AddListener<LGEventReloadHero>(this, &BoardEvents::OnReload);
        EventManager::AddListener<LGEventReloadLayout>(this, &BoardEvents::OnLayout);
        EventManager::AddListener<LGEventMergeHero>(this, &BoardEvents::OnMerge);
    }
    ~BoardEvents() {
        EventManager::RemoveListener<LGEventAddHero>(this, &BoardEvents::OnAdd);
        EventManager::RemoveListener<LGEventReloadHero>(this, &BoardEvents::OnReload);
        EventManager::RemoveListener<LGEventReloadLayout>(this, &BoardEvents::OnLayout);
        EventManager::RemoveListener<LGEventMergeHero>(this, &BoardEvents::OnMerge);
    }
};

class ActionRulesTest : public EconomyFixture {
protected:
    FactoryInfo* Start() {
        StartFactories();
        return Current();
    }
};

// --- Checks: the first failing step is the result ---

struct CheckCase {
    const char* name;
    std::function<void(ActionRulesTest&, FactoryInfo*)> arrange;
    std::function<CheckResult(FactoryInfo*)> check;
    CheckStatus expected;
};

void Lock(ActionRulesTest&, FactoryInfo* f) {
    f->mKeyUnlocked->SetVal(false);
}

TEST_F(ActionRulesTest, ChecksReportTheirFirstFailure) {
    auto summon = [](FactoryInfo* f) { return f->CanSummonUp(); };
    auto freeSummon = [](FactoryInfo* f) { return f->CanADSummonUp(); };
    auto merge = [](FactoryInfo* f) { return f->CanMergeHero(); };
    auto layout = [](FactoryInfo* f) { return f->CanUpLayout(); };
    auto freeLayout = [](FactoryInfo* f) { return f->CanADUpLayout(); };
    auto income = [](FactoryInfo* f) { return f->CanIncomeUp(); };
    // Tops the board up to its limit: at layout level 1 that is 12 places less the one summoned
    // ball, so 11 are added.
    auto fill = [](ActionRulesTest& t, FactoryInfo* f) {
        t.AddResting(f, std::vector<int32_t>(size_t(f->mHeroMaxNum()) - f->mHeros.size(), 1));
    };
    auto broke = [](ActionRulesTest& t, FactoryInfo*) { t.SetCash(0); };
    // Layout level 2 is needed because balls merge only while their level is below the board's;
    // three resting level-1 balls then meet the count.
    auto mergeable = [](ActionRulesTest& t, FactoryInfo* f) {
        f->mKeyLayoutLevel->SetVal(2);
        t.AddResting(f, {1, 1, 1});
    };
    // Pairs of obstacles pin down the order of the steps. Summon looks at the lock, the full
    // board, then cash; merge at the lock, three equal balls, then cash; layout at the lock, the
    // waiting time, the top level, then cash. The free variants skip the cash step, but a free
    // summon still fails on a full board.
    const CheckCase cases[] = {
        {"summon locked and full",
         [&](ActionRulesTest& t, FactoryInfo* f) {
             fill(t, f);
             Lock(t, f);
         },
         summon, CheckStatus::Fail_Locked},
        {"summon full and broke",
         [&](ActionRulesTest& t, FactoryInfo* f) {
             fill(t, f);
             broke(t, f);
         },
         summon, CheckStatus::Fail_MAX},
        {"summon broke", broke, summon, CheckStatus::Fail_CoinNotEnough},
        {"summon", [](ActionRulesTest&, FactoryInfo*) {}, summon, CheckStatus::Success},
        {"free summon full", fill, freeSummon, CheckStatus::Fail_MAX},
        {"free summon broke", broke, freeSummon, CheckStatus::Success},
        {"merge locked",
         [&](ActionRulesTest& t, FactoryInfo* f) {
             mergeable(t, f);
             Lock(t, f);
         },
         merge, CheckStatus::Fail_Locked},
        {"merge without three and broke", broke, merge, CheckStatus::Fail_InvalidCondition},
        {"merge broke",
         [&](ActionRulesTest& t, FactoryInfo* f) {
             mergeable(t, f);
             broke(t, f);
         },
         merge, CheckStatus::Fail_CoinNotEnough},
        {"merge", mergeable, merge, CheckStatus::Success},
        {"layout locked right after an enlargement",
         [](ActionRulesTest&, FactoryInfo* f) {
             f->OnSuccessUpLayout();
             f->mKeyUnlocked->SetVal(false);
         },
         layout, CheckStatus::Fail_Locked},
        {"layout waiting at the top",
         [](ActionRulesTest&, FactoryInfo* f) {
             // Going from 7 to 8 starts the wait and reaches the top at once, and the wait is what
             // gets reported.
             f->mKeyLayoutLevel->SetVal(7);
             f->OnSuccessUpLayout();
         },
         layout, CheckStatus::Fail_Wait},
        {"layout at the top and broke",
         [](ActionRulesTest& t, FactoryInfo* f) {
             f->mKeyLayoutLevel->SetVal(8);
             t.SetCash(0);
         },
         layout, CheckStatus::Fail_MAX},
        {"layout broke", broke, layout, CheckStatus::Fail_CoinNotEnough},
        {"free layout broke", broke, freeLayout, CheckStatus::Success},
        {"income locked", Lock, income, CheckStatus::Fail_Locked},
        {"income broke", broke, income, CheckStatus::Fail_CoinNotEnough},
        {"income", [](ActionRulesTest& t, FactoryInfo*) { t.SetCash(20); }, income, CheckStatus::Success},
    };
    StartFactories();
    for (const auto& c : cases) {
        FactoryInfo* f = Factory(1);
        // Back to a fresh unlocked board with plenty of cash and no recent enlargement.
        f->mKeyUnlocked->SetVal(true);
        ClearBoard(f);
        f->SummonHero(1);
        f->mKeyLayoutLevel->SetVal(1);
        SetCash(1e9);
        // Outlasts the tenth of a second that OnSuccessUpLayout started in an earlier case, which
        // would otherwise turn later layout cases into Fail_Wait. The income level needs no reset,
        // as no case raises it, so 20 stays the exact price for the last case.
        PassTime(0.2);
        c.arrange(*this, f);
        CheckResult result = c.check(f);
        EXPECT_EQ(result.mCheckStatus, c.expected) << c.name;
        EXPECT_EQ(result.mSuccess, c.expected == CheckStatus::Success) << c.name;
    }
}

TEST_F(ActionRulesTest, FirstActionsCostWhatTheDesignSays) {
    FactoryInfo* f = Start();
    EXPECT_DOUBLE_EQ(f->SummonTimesUpCost(), 20);
    EXPECT_DOUBLE_EQ(f->MergeHeroCost(), 50);
    EXPECT_DOUBLE_EQ(f->UpLayoutCost(), 8000);
    EXPECT_DOUBLE_EQ(f->IncomeUpCost(), 20);
}

TEST_F(ActionRulesTest, PaidActionsSpendThePriceBeforeTheActionAndAct) {
    BoardEvents events;
    FactoryInfo* f = Start();
    ASSERT_TRUE(f->UpSummon());  // 20
    // The fresh game has 100, and 100 - 20 = 80. The summon raises the next price to 40, so a
    // price read after the action would have left 60.
    EXPECT_DOUBLE_EQ(Cash(), 80);
    EXPECT_EQ(f->mKeySummonLV->Val(), 2);
    EXPECT_EQ(f->mHeros.size(), 2u);
    EXPECT_EQ(events.added, (std::vector<int32_t>{0, 1}));  // the fresh game's ball, then this one
    EXPECT_DOUBLE_EQ(f->SummonTimesUpCost(), 40);
    ASSERT_TRUE(f->UpIncome());  // 20
    EXPECT_DOUBLE_EQ(Cash(), 60);
    EXPECT_EQ(f->mKeyIncomeLV->Val(), 2);
    SetCash(8000);
    const int layouts = events.layouts;
    ASSERT_TRUE(f->UpLayout());
    EXPECT_DOUBLE_EQ(Cash(), 0);
    EXPECT_EQ(f->mLayoutLevel(), 2);
    EXPECT_EQ(f->mHeroMaxNum(), 15);
    EXPECT_EQ(f->mLayoutPrefabName(), "Layout_1_2");
    EXPECT_EQ(events.layouts, layouts + 1);
    SetCash(50);
    // These two balls came from summons and not from AddResting, so they are marked mergeable by
    // hand. The added one makes three, and layout level 2, reached above, allows level 1 to merge.
    f->mHeros[0]->mCanMerge = f->mHeros[1]->mCanMerge = true;
    AddResting(f, {1});
    ASSERT_TRUE(f->MergeHero());
    EXPECT_DOUBLE_EQ(Cash(), 0);
    EXPECT_EQ(f->mKeyMergeTimes->Val(), 1);
    EXPECT_DOUBLE_EQ(f->MergeHeroCost(), 126);
}

struct RefusalCase {
    const char* name;
    std::function<bool(FactoryInfo*)> act;
    std::string (*tip)();
};

TEST_F(ActionRulesTest, RefusedPaidActionsShowATipAndChangeNothing) {
    FactoryInfo* f = Start();
    // Ten is below all four prices. Merge is refused even earlier, for want of three balls, yet
    // shows the same tip as summon and layout; income alone names the missing gold.
    SetCash(10);
    const RefusalCase cases[] = {
        {"summon", [](FactoryInfo* x) { return x->UpSummon(); }, ScriptLocalization::Msg_CheckFailed},
        {"merge", [](FactoryInfo* x) { return x->MergeHero(); }, ScriptLocalization::Msg_CheckFailed},
        {"layout", [](FactoryInfo* x) { return x->UpLayout(); }, ScriptLocalization::Msg_CheckFailed},
        {"income", [](FactoryInfo* x) { return x->UpIncome(); }, ScriptLocalization::Msg_NoEnoughtGold},
    };
    for (const auto& c : cases) {
        const int tips = MsgTipWindow::TipCount();
        EXPECT_FALSE(c.act(f)) << c.name;
        EXPECT_EQ(MsgTipWindow::TipCount(), tips + 1) << c.name;
        EXPECT_EQ(MsgTipWindow::LastTip(), c.tip()) << c.name;
    }
    EXPECT_DOUBLE_EQ(Cash(), 10);
    EXPECT_EQ(f->mHeros.size(), 1u);
    EXPECT_EQ(f->mKeySummonLV->Val(), 1);
    EXPECT_EQ(f->mKeyMergeTimes->Val(), 0);
    EXPECT_EQ(f->mLayoutLevel(), 1);
    EXPECT_EQ(f->mKeyIncomeLV->Val(), 1);
}

// --- Merging ---

TEST_F(ActionRulesTest, MergeTakesTheLowestLevelWithThreeFromTheLowestSlots) {
    BoardEvents events;
    FactoryInfo* f = Start();
    ClearBoard(f);
    // Level 3 lets both level 1 and level 2 merge, and each has four balls, so the lower level has
    // to win by rule and not because of the cap.
    f->mKeyLayoutLevel->SetVal(3);
    // Slots: 0:L2 1:L1 2:L2 3:L1 4:L2 5:L1 6:L2 7:L1
    AddResting(f, {2, 1, 2, 1, 2, 1, 2, 1});
    EXPECT_EQ(f->CheckMergeHeroNum(), 1);
    // The check hands over the level to merge in mData. The cast needs exactly int32_t and throws
    // on another type.
    EXPECT_EQ(std::any_cast<int32_t>(f->CanMergeHero().mData), 1);
    f->OnSuccessMergeHero();
    EXPECT_EQ(events.lastMerge.mDelHeroIds, (std::vector<int32_t>{1, 3, 5}));
    auto merged = f->HeroOfID(events.lastMerge.mNewHeroID);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->mLevel(), 2);
    EXPECT_EQ(merged->mHeroPos(), 1);  // the lowest slot the merge freed
    EXPECT_EQ(f->HeroCountOfLevel(2), 5);
    EXPECT_EQ(f->HeroCountOfLevel(1), 1);
    // The list follows arrival, not slots: 1, 3 and 5 leave, the others keep their order, and the
    // merged ball, which reuses 1, goes to the end.
    EXPECT_EQ(f->mKeyHeroIDs->Val(), (std::vector<int32_t>{0, 2, 4, 6, 7, 1}));
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("Fac_Hero_Pos_1", ""), "0,2,4,6,7,1");
}

TEST_F(ActionRulesTest, ATravellingBallIsNeitherCountedNorMerged) {
    FactoryInfo* f = Start();
    ClearBoard(f);
    f->mKeyLayoutLevel->SetVal(2);
    auto balls = AddResting(f, {1, 1, 1, 1});
    balls[0]->mCanMerge = false;  // still on the born line
    EXPECT_EQ(f->CheckMergeHeroNum(), 1);
    f->OnSuccessMergeHero();
    // Ball 0 has the lowest slot and would be taken first if it could merge, so finding it in
    // place shows that the other three were used.
    EXPECT_EQ(f->HeroOfID(0), balls[0]);
    balls[1]->mCanMerge = false;
    EXPECT_EQ(f->CheckMergeHeroNum(), 0);
}

TEST_F(ActionRulesTest, TheBoardSizeCapsTheMergeLevel) {
    FactoryInfo* f = Start();
    AddResting(f, {1, 1});
    f->mHeros[0]->mCanMerge = true;
    EXPECT_EQ(f->CheckMergeHeroNum(), 0);  // level 1 is not below layout level 1
    EXPECT_EQ(f->CanMergeHero().mCheckStatus, CheckStatus::Fail_InvalidCondition);
    // Called with nothing to merge, the action logs a message and leaves the balls alone: after
    // the enlargement the check still finds three of level 1.
    f->OnSuccessMergeHero();
    EXPECT_TRUE(log.Contains("OnSuccessMergeHero level is zero"));
    f->OnSuccessUpLayout();
    EXPECT_EQ(f->CheckMergeHeroNum(), 1);

    Tuning().mHeroMaxLevelRelateType = HeroMaxLevelRelateType::Fixed;
    EXPECT_EQ(f->MaxSummonHeroLevel(), 8);
    Tuning().mHeroMaxLevelRelateType = HeroMaxLevelRelateType::Unlimited;
    EXPECT_EQ(f->MaxSummonHeroLevel(), 2147483647);
}

// The lowest level three mergeable balls share, for high levels too (no board cap).
TEST_F(ActionRulesTest, TheMergeLevelIsTheLowestSharedByThree) {
    struct Case {
        std::vector<int32_t> levels;
        int32_t expected;
    };
    // In the first row level 3 has two balls, so 5 wins with three; one more ball of level 3
    // changes the answer to 3. When two levels have three each, the lower wins whatever the order,
    // and 0 means that no level has three.
    const Case cases[] = {
        {{5, 3, 5, 3, 5}, 5},       {{5, 3, 5, 3, 5, 3}, 3},        {{70, 65, 70, 65, 70}, 70},
        {{70, 70, 70, 9, 9, 9}, 9}, {{63, 63, 64, 64, 64, 63}, 63}, {{200, 200, 100, 100, 200, 100}, 100},
        {{1, 2, 3, 4}, 0},
    };
    FactoryInfo* f = Start();
    Tuning().mHeroMaxLevelRelateType = HeroMaxLevelRelateType::Unlimited;
    for (const Case& c : cases) {
        ClearBoard(f);
        AddResting(f, c.levels);
        EXPECT_EQ(f->CheckMergeHeroNum(), c.expected) << ::testing::PrintToString(c.levels);
    }
}

TEST_F(ActionRulesTest, OnlyAMergeIntoANewHighestLevelOpensTheNotice) {
    FactoryInfo* f = Start();
    ClearBoard(f);
    f->mKeyLayoutLevel->SetVal(3);
    AddResting(f, {1, 1, 1, 1, 1, 1});
    // The counter is static and carries over between tests, so its growth is compared and not its
    // value.
    const int opened = NewFloorWindow::sLastRequest.count;
    f->OnSuccessMergeHero();
    EXPECT_EQ(NewFloorWindow::sLastRequest.count, opened + 1);
    EXPECT_EQ(NewFloorWindow::sLastRequest.level, 2);
    EXPECT_EQ(NewFloorWindow::sLastRequest.path, "Kestrel/Hero/Show_1_2");
    EXPECT_DOUBLE_EQ(NewFloorWindow::sLastRequest.unitPrice, 14);
    EXPECT_TRUE(NewFloorWindow::sLastRequest.showAD);
    f->OnSuccessMergeHero();  // a level-2 ball remains
    EXPECT_EQ(NewFloorWindow::sLastRequest.count, opened + 1);
}

TEST_F(ActionRulesTest, ANewHighestLevelRaisesLaggingBallsUnderTheHeroMaxRule) {
    BoardEvents events;
    Tuning().mHeroSummonLevelRelateType = HeroSummonLevelRelateType::ChangeByHeroMax;
    FactoryInfo* f = Start();
    ClearBoard(f);
    f->mKeyLayoutLevel->SetVal(8);
    auto low = AddResting(f, {1, 5, 5, 5, 5})[0];
    EXPECT_DOUBLE_EQ(low->UnitPrice(), 4);
    // Leaves balls of level 1, 5 and 6. The new highest level lifts the summon level from 1 to 2,
    // and the level-1 ball, now below it, is pulled up. The level-5 ball is not, so exactly one
    // reload is sent.
    f->OnSuccessMergeHero();  // three level-5 balls make the first level 6; the highest left is 5
    EXPECT_EQ(NewFloorWindow::sLastRequest.level, 6);
    EXPECT_EQ(f->mSummonDefaultLV, 2);
    EXPECT_EQ(low->mLevel(), 2);
    EXPECT_EQ(events.reloaded, (std::vector<int32_t>{low->mHeroID}));
    EXPECT_DOUBLE_EQ(low->UnitPrice(), 14);  // the price of its new level
    EXPECT_TRUE(log.Contains("UpgradeHero 0"));
}

TEST_F(ActionRulesTest, SummonLevelRules) {
    FactoryInfo* f = Start();
    EXPECT_EQ(f->mSummonDefaultLV, 1);
    // A count of 300 gives level 3 under the summon-times rule. Under the hero-max rule the same
    // factory gives 1, as its one ball is of level 1.
    f->mKeySummonLV->SetVal(300);
    Tuning().mHeroSummonLevelRelateType = HeroSummonLevelRelateType::ChangeBySummonTimes;
    f->ResetSummonLV();
    EXPECT_EQ(f->mSummonDefaultLV, 3);
    Tuning().mHeroSummonLevelRelateType = HeroSummonLevelRelateType::ChangeByHeroMax;
    f->ResetSummonLV();
    EXPECT_EQ(f->mSummonDefaultLV, 1);
    // Level 0 asks for the default summon level; the 6 below is taken as the level itself,
    // although the default is 1.
    auto hero = f->OnSuccessUpSummon(0, false);
    EXPECT_EQ(hero->mLevel(), 1);
    EXPECT_EQ(f->OnSuccessUpSummon(6, false)->mLevel(), 6);
}

// --- Board size, summons, ---

TEST_F(ActionRulesTest, AFullBoardRefusesBothSummons) {
    FactoryInfo* f = Start();
    // The starting ball and 11 more fill the 12 places. Ample cash leaves the full board as the
    // sole obstacle.
    AddResting(f, std::vector<int32_t>(11, 1));
    SetCash(1e6);
    EXPECT_EQ(f->CanSummonUp().mCheckStatus, CheckStatus::Fail_MAX);
    EXPECT_EQ(f->CanADSummonUp().mCheckStatus, CheckStatus::Fail_MAX);
    EXPECT_FALSE(f->UpSummon());
    EXPECT_EQ(f->OnSuccessUpSummon(0, true), nullptr);
    EXPECT_TRUE(log.Contains("OnSuccessUpSummon fail "));
    // A missing free slot is reported as -1, and the calls that create a ball return null, so
    // their result has to be checked before use.
    EXPECT_EQ(f->TakeHeroPos(), -1);
    EXPECT_EQ(f->SummonHero(1), nullptr);
    EXPECT_DOUBLE_EQ(Cash(), 1e6);
}

TEST_F(ActionRulesTest, EnlargingTwiceWithinATenthOfASecondWaits) {
    FactoryInfo* f = Start();
    SetCash(1e9);
    ASSERT_TRUE(f->UpLayout());
    EXPECT_EQ(f->CanUpLayout().mCheckStatus, CheckStatus::Fail_Wait);
    EXPECT_FALSE(f->UpLayout());
    // The limit itself is on the allowed side: a wait of exactly 0.1 seconds is enough.
    PassTime(0.1);
    EXPECT_TRUE(f->UpLayout());
}

TEST_F(ActionRulesTest, TheLastEnlargementIsFreeAndTheTopLevelCompletesTheFactory) {
    FactoryInfo* f = Start();
    f->mKeyLayoutLevel->SetVal(7);
    SetCash(0);
    EXPECT_DOUBLE_EQ(f->UpLayoutCost(), 0);
    EXPECT_TRUE(f->UpLayout());
    EXPECT_EQ(f->mLayoutLevel(), 8);
    EXPECT_TRUE(f->IsCompleted());
    // Lets the wait from the enlargement run out, so that the top level is what the check reports.
    PassTime(0.2);
    EXPECT_EQ(f->CanADUpLayout().mCheckStatus, CheckStatus::Fail_MAX);
    EXPECT_EQ(f->mHeroMaxNum(), 33);
}

TEST_F(ActionRulesTest, IncomeRaisesReachEveryBallsPrice) {
    FactoryInfo* f = Start();
    auto balls = AddResting(f, {2, 3});
    const double before = f->IncomeBasePerSec();
    f->OnSuccessUpIncome();
    // Balls made before the raise are repriced too: the base prices 14 and 48 for levels 2 and 3
    // each gain a tenth.
    EXPECT_DOUBLE_EQ(balls[0]->UnitPrice(), 14 * 1.1);
    EXPECT_DOUBLE_EQ(balls[1]->UnitPrice(), 48 * 1.1);
    EXPECT_DOUBLE_EQ(f->IncomeBasePerSec(), before * 1.1);
}

// --- Balls the data deleted while the scene still shows them ---

TEST_F(ActionRulesTest, ABallDeletedByAMergeStaysSafeWhileTheSceneHoldsIt) {
    FactoryInfo* f = Start();
    ClearBoard(f);
    f->mKeyLayoutLevel->SetVal(2);
    auto balls = AddResting(f, {1, 1, 1});
    std::shared_ptr<HeroInfo> shown = balls[0];  // the scene keeps this one while it animates
    std::weak_ptr<HeroInfo> gone = balls[1];
    const double price = shown->UnitPrice();
    // The vector owns the balls as well, so the weak pointer could not expire without this. After
    // the merge, shown is what keeps its ball alive.
    balls.clear();
    f->OnSuccessMergeHero();
    EXPECT_TRUE(gone.expired());  // nobody holds it: freed, and nothing refers to it
    ASSERT_TRUE(shown->IsDisposed());
    EXPECT_EQ(shown->mLevel(), 1);
    EXPECT_DOUBLE_EQ(shown->UnitPrice(), price);
    EXPECT_DOUBLE_EQ(shown->TriggerAddCoin(), 0);  // a deleted ball earns nothing
    shown->SetLevel(5);                            // and writes nothing any more
    EXPECT_EQ(shown->mLevel(), 1);
    // Slot 0 is free again; a new ball there (old-save id 0) keeps its own level.
    auto fresh = f->SummonHero(1);
    ASSERT_EQ(fresh->mHeroID, 1);  // slot 0 holds the merged ball
    f->OnSuccessUpIncome();        // notifies only the living balls
    EXPECT_DOUBLE_EQ(shown->UnitPrice(), price);
    // The merged ball took slot 0 while the deleted ball from that slot was still held, so both
    // have existed side by side by now, and their keys must not clash.
    EXPECT_FALSE(log.Contains("CfgKey has existed"));
    shown.reset();
    f->OnSuccessUpIncome();
    // Raises add to the base price and do not compound: two of them give 4 * 1.2 = 4.8, not 4 *
    // 1.21.
    EXPECT_DOUBLE_EQ(fresh->UnitPrice(), 4 * 1.2);
}

// --- Factory unlocking in the new key mode ---

TEST_F(ActionRulesTest, TheMainWindowUnlockPaysFromThePreviousFactorysAccount) {
    Tuning().mUseOldMode = false;
    auto* data = StartFactories();
    SetCash(1e9);  // plenty of global cash, but factory 1's own account is empty
    EXPECT_EQ(data->CanUnlock(2).mCheckStatus, CheckStatus::Fail_CoinNotEnough);
    EXPECT_FALSE(data->UnlockAndEnter(2));
    EXPECT_EQ(data->CurFacID(), 1);
    // This is exactly the price, so the account ends at 0 while the global 1e9 stays whole. The
    // refused attempt before it left factory 1 as the current one.
    Factory(1)->mCoinBean->AddCoin(16000000);
    EXPECT_TRUE(data->UnlockAndEnter(2));
    EXPECT_EQ(data->CurFacID(), 2);
    EXPECT_DOUBLE_EQ(Factory(1)->mCoinBean->mCoin(), 0);
    EXPECT_DOUBLE_EQ(Cash(), 1e9);
    EXPECT_TRUE(Factory(2)->IsUnlock());
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt("Fac_2_Unlocked", 0), 1);
    EXPECT_EQ(data->CanUnlock(1).mCheckStatus, CheckStatus::Fail);  // no factory 0 pays for 1
}

}  // namespace
