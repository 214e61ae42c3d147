/*
 * Runs the mission module in a started game, from the filling of its three slots to the claim in
 * the list window. A slot takes its mission from the table while one is left and from a random
 * draw of dynamic types after that. Tests push progress through the factory, through broadcast
 * notices or by setting the slot directly, then read the slot, the settings store and the sliding
 * rows. Hints and rewards are observed by listeners that write to file-level counters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowsGame.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/modules/MissionMgr.h"
#include "economy/noad/NoAdMgr.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/Localization.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "ui/art/MissionArt.h"
#include "ui/core/UiElements.h"
#include "ui/windows/MissionV2Window.h"

using namespace Kestrel;
using namespace windows_test;

namespace {

int sHints = 0;
// These values outlive a single test, so SetUp resets them. -1 stands for no hint received yet.
int sLastHint = -1;
int sRewards = 0;
void OnHint(const LGMissionHint& e) {
    ++sHints;
    sLastHint = e.mNum;
}
void OnReward(const LGMissionReward&) {
    ++sRewards;
}

// The game with the mission module switched on, as `--modules mission` does.
class MissionGame : public WindowsGame {
protected:
    void SetUp() override {
        sHints = 0;
        sLastHint = -1;
        sRewards = 0;
        StartWithModules({"mission"});
        // The listeners join after the game has started, so notices raised during the start do not
        // reach the counters.
        EventManager::AddListener<LGMissionHint>(&OnHint);
        EventManager::AddListener<LGMissionReward>(&OnReward);
    }
    void TearDown() override {
        // The same function pointers are taken out again, before the game goes down, so the next
        // test does not end up with them registered twice.
        EventManager::RemoveListener<LGMissionHint>(&OnHint);
        EventManager::RemoveListener<LGMissionReward>(&OnReward);
        WindowsGame::TearDown();
    }

    MissionMgr* Missions() { return MissionMgr::Instance(); }
    MissionInfo& Slot(int i) { return *Missions()->mCurMissionList.at(size_t(i)); }
    // Brings the progress exactly up to the target, which is enough for a claim, and then
    // refreshes the mission tip.
    void Finish(int i) {
        Slot(i).SetData(Slot(i).mTarget->Val());
        Missions()->RefreshMissionTip();
    }
    // A key that was never stored reads as an empty string, so it fails a comparison with the
    // expected text.
    static std::string Stored(const char* key) {
        return engine::SettingsStore::Instance().GetString(key, "");
    }

    void OpenList() {
        MissionV2Window::OpenWindow();
        Step(0.4);
        ASSERT_TRUE(IsOpen("MissionV2Window"));
    }
    // The holders are copied into a local list, so dropping and sorting them leaves the adapter's
    // own order alone. Holders whose object is hidden are removed, and the rest are put in the
    // order of their item index.
    std::vector<MissionListItemVH*> Rows() {
        auto rows = MissionV2Window::Instance()->mMissionListAdapter->VisibleHolders();
        std::erase_if(rows, [](auto* row) { return !Ui::IsShown(row->mMissionItemArtView->gameObject()); });
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->ItemIndex < b->ItemIndex; });
        return rows;
    }
    // Matches by the mission's slot number and not by the row's position. A row without a mission
    // is skipped, and nullptr means that no visible row shows the slot.
    MissionListItemVH* RowOf(int slot) {
        for (MissionListItemVH* row : Rows())
            if (row->missionInfo && row->missionInfo->MissionIndex == slot) return row;
        return nullptr;
    }
    // The layout is brought up to date before the tap, and a frame is stepped after it so that the
    // claim can take effect before the caller looks.
    engine::UiTapResult TapClaim(MissionListItemVH* row) {
        ui.Layout();
        engine::UiTapResult result = ui.Tap(Ui::ObjectOf(row->mMissionItemArtView->btnComplete->btnMain));
        app.Step(kFrame);
        return result;
    }
    static float BgX(MissionListItemVH* row) { return Ui::AnchoredPosition(row->mMissionItemArtView->bg).x; }
    static std::string Text(const engine::Text* text) { return text ? text->GetText() : "<none>"; }
};

}  // namespace

TEST_F(MissionGame, TheSlotsTakeTheTableMissionsInOrderAndKeepThemSaved) {
    ASSERT_EQ(Missions()->mCurMissionList.size(), 3u);
    EXPECT_EQ(Slot(0).mMissionType(), MissionType::T_SummonHeroTimes);
    EXPECT_EQ(Slot(1).mMissionType(), MissionType::T_MergeHeroTimes);
    EXPECT_EQ(Slot(2).mMissionType(), MissionType::T_Earn);
    EXPECT_EQ(Slot(0).mMissionID->Val(), 1);
    EXPECT_DOUBLE_EQ(Slot(0).mTarget->Val(), 10.0);
    EXPECT_EQ(Slot(2).mRewardType->Val(), RewardType::DynamicCoin);  // a minute of income
    // Two records are kept: MissionInfo is numbered by slot, from 0, and MissionData by table id,
    // from 1. Slot 0 and mission 1 are therefore the same mission here.
    EXPECT_EQ(Stored("MissionInfo_0_Type"), "T_SummonHeroTimes");
    EXPECT_EQ(Stored("MissionData_1_State"), "Doing");

    // Progress is compared with its value before the summon, as the running game may have counted
    // some already.
    const double summons = Slot(0).mData->Val();
    ASSERT_TRUE(Factory()->OnSuccessUpSummon(0, false));
    EXPECT_DOUBLE_EQ(Slot(0).mData->Val(), summons + 1);
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt("MissionMgr_SummonHeroTimes", 0), int(summons + 1));
    // The earn mission shows everything earned since the module started.
    Step(20.0);  // the ball reaches its first score points
    EXPECT_DOUBLE_EQ(Slot(2).mData->Val(), Missions()->mKeyTotalEarn->Val());
    EXPECT_GT(Slot(2).mData->Val(), 0.0);
}

TEST_F(MissionGame, AFinishedMissionIsClaimedSlidesOutAndTheNextSlidesIn) {
    OpenList();
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Text(RowOf(0)->mMissionItemArtView->txtDesc), "召唤10个弹珠");
    engine::Localization::Instance().SetCurrentLanguage("English");  // the open list follows at once
    Step(kFrame);
    EXPECT_EQ(Text(RowOf(0)->mMissionItemArtView->txtDesc), "Summon 10 balls");
    // Back to Chinese, because the last check of this test looks for a Chinese word.
    engine::Localization::Instance().SetCurrentLanguage("Chinese");
    Step(kFrame);
    Finish(0);
    Step(kFrame);
    EXPECT_EQ(sLastHint, 1);
    MissionListItemVH* row = RowOf(0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Ui::IsInteractable(row->mMissionItemArtView->btnComplete->btnMain));
    EXPECT_FALSE(Ui::IsShown(row->mMissionItemArtView->btnComplete->goADInfo));

    // Read just before the claim, so the five diamonds can be tied to this tap.
    const double diamonds = DataMgr::Instance()->mDiamond();
    ASSERT_TRUE(TapClaim(row).mTaken);
    EXPECT_DOUBLE_EQ(DataMgr::Instance()->mDiamond(), diamonds + 5);
    EXPECT_EQ(sRewards, 1);
    EXPECT_EQ(Stored("MissionData_1_State"), "Complete");
    // The slot takes the next table row whose type is not on show: the spend mission (row 4 is off).
    EXPECT_EQ(Slot(0).mMissionType(), MissionType::T_Spend);
    EXPECT_EQ(Slot(0).mMissionID->Val(), 5);

    // Out to the right over half a second; a second tap meanwhile collects nothing.
    EXPECT_TRUE(row->IsSliding());
    // Half way through the slide: the row is already more than 100 units to the right, and the
    // second tap must leave the reward count at 1.
    Step(0.25);
    EXPECT_GT(BgX(row), 100.0f);
    TapClaim(row);
    EXPECT_EQ(sRewards, 1);
    // 0.25 and 0.3 s make 0.55 s, just past the half second of sliding out, so the next row is
    // caught while it is still coming in.
    Step(0.3);
    // The row that now shows the spend mission comes in from the left.
    MissionListItemVH* next = RowOf(0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->missionInfo->mMissionType(), MissionType::T_Spend);
    EXPECT_TRUE(next->IsSliding());
    EXPECT_LT(BgX(next), 0.0f);
    // Longer than one slide, so the row must have stopped at exactly 0.
    Step(0.6);
    EXPECT_FALSE(next->IsSliding());
    EXPECT_FLOAT_EQ(BgX(next), 0.0f);
    // A result of 0 means that the text begins with this word; the amount after it is left open.
    EXPECT_EQ(Text(next->mMissionItemArtView->txtDesc).find("花费"), 0u);
}

TEST_F(MissionGame, AMissionSkippedByVideoCountsOneMoreVideo) {
    NoAdMgr::Instance()->NoAd();  // the video limits are counted for ad-free players
    const int before = NoAdMgr::Instance()->QueryUsedCount(CommonAdType::CommonAD_MissionSkip);
    OpenList();
    MissionListItemVH* row = RowOf(1);
    ASSERT_NE(row, nullptr);
    // The mission must be unfinished, or the button would offer a plain claim instead of the
    // video.
    ASSERT_FALSE(Slot(1).CanComplete().mSuccess);
    EXPECT_TRUE(Ui::IsShown(row->mMissionItemArtView->btnComplete->goADInfo));  // the video badge
    const double diamonds = DataMgr::Instance()->mDiamond();
    ASSERT_TRUE(TapClaim(row).mTaken);
    Step(0.1);
    EXPECT_DOUBLE_EQ(DataMgr::Instance()->mDiamond(), diamonds + 5);
    // One for the video the button played, one more for the skip.
    EXPECT_EQ(NoAdMgr::Instance()->QueryUsedCount(CommonAdType::CommonAD_MissionSkip), before + 2);
}

TEST_F(MissionGame, OnceTheTableIsUsedUpDynamicMissionsOfTypesNotOnShowAreDrawn) {
    // Only idle rows are completed, so the missions on show keep running while the refill of slot
    // 0 finds nothing left in the table.
    for (const auto& data : Missions()->mMissionDataList)
        if (data->mState->Val() == MissionState::Idle) data->Complete();
    const double income = FactoryMgr::Instance()->IncomeBasePerSec();
    // Earn and spend missions are not drawn without income, so this makes sure that the full
    // choice of types is open.
    ASSERT_GT(income, 0.0);
    Missions()->OnCompleteMission(0);
    const MissionType drawn = Slot(0).mMissionType();
    // The dynamic types come after the DynamicMission marker in the enum, so a plain comparison
    // tells a drawn mission from a table one. The mission id 0 below goes with that.
    EXPECT_GT(int(drawn), int(MissionType::DynamicMission));
    EXPECT_EQ(Slot(0).mMissionID->Val(), 0);
    EXPECT_EQ(Slot(0).mRewardType->Val(), RewardType::Diamond);
    // The lower bound is included and the upper one is not, so a whole number of diamonds lies
    // between 6 and 10.
    EXPECT_GE(Slot(0).mReward->Val(), 6);
    EXPECT_LT(Slot(0).mReward->Val(), 11);
    EXPECT_TRUE(log.Contains("FillMissionInfo MissionIndex:0, with null"));

    // Every dynamic type on show or left out: the slot stays empty.
    Missions()->mRandomTypeList = {drawn, MissionType::C_PlayTime};
    Missions()->OnCompleteMission(1);  // takes C_PlayTime, or nothing if slot 0 drew it
    // If slot 0 drew C_Earn, slot 1 takes C_PlayTime and nothing is left for slot 2. If slot 0
    // drew C_PlayTime, slot 1 stays empty as well.
    Missions()->OnCompleteMission(2);
    EXPECT_TRUE(log.Contains("not find mission"));
    EXPECT_EQ(Slot(2).mMissionType(), MissionType::Null);
    const auto types = Missions()->mCurMissionTypes();
    for (MissionType t : {drawn, MissionType::C_PlayTime})
        EXPECT_LE(std::count(types.begin(), types.end(), t), 1);
}

TEST_F(MissionGame, AVideoInTheFirstSecondOfAnAdMissionDoesNotCount) {
    for (const auto& data : Missions()->mMissionDataList)
        data->Complete();
    // With a single type in the list the random draw has just one possible result.
    Missions()->mRandomTypeList = {MissionType::C_AdClickCount};
    Missions()->OnCompleteMission(0);
    ASSERT_EQ(Slot(0).mMissionType(), MissionType::C_AdClickCount);
    EventManager::Broadcast(LGRVRewardUser(CommonAdType::CommonAD_Income));
    EXPECT_DOUBLE_EQ(Slot(0).mData->Val(), 0.0);
    // 1.1 s gets past the first second. The same notice is then sent again, so time alone makes
    // the difference between 0 and 1.
    Step(1.1);
    EventManager::Broadcast(LGRVRewardUser(CommonAdType::CommonAD_Income));
    EXPECT_DOUBLE_EQ(Slot(0).mData->Val(), 1.0);
}

TEST_F(MissionGame, WithoutIncomeNoDynamicEarnOrSpendMissionIsDrawnAndTargetZeroNeverCompletes) {
    MissionInfo& slot = Slot(0);
    // Progress 5 is above target 0, so a bare comparison would call the mission complete; the zero
    // target has to be refused by a rule of its own.
    slot.mTarget->SetVal(0);
    slot.mData->SetVal(5);
    EXPECT_FALSE(slot.CanComplete().mSuccess);

    for (const auto& data : Missions()->mMissionDataList)
        data->Complete();
    // Only the two types that depend on income are left for the draw, so without income nothing
    // fits and the slot becomes Null.
    Missions()->mRandomTypeList = {MissionType::C_Earn, MissionType::C_Spend};
    // A fresh factory earns nothing until a ball is summoned: clear the board.
    Factory()->mHeros.clear();
    // Any income left would take away what this test assumes, so it is skipped and not failed.
    if (FactoryMgr::Instance()->IncomeBasePerSec() > 0.0) GTEST_SKIP() << "the board still earns";
    Missions()->OnCompleteMission(1);
    EXPECT_EQ(Slot(1).mMissionType(), MissionType::Null);
}
