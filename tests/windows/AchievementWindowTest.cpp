/*
 * Runs the achievement list inside a started game: product notices are broadcast, the list window
 * is opened, and the text, cover and button of its rows are read back through their art views.
 * Rows are looked up by achievement id among the holders the list shows, so the window has to be
 * open first. One test stays below the first goal, the other reaches it and follows the claim
 * through the reward notice to its OK button.
 */
#include <gtest/gtest.h>

#include <string>

#include "WindowsGame.h"
#include "economy/modules/AchievementMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "localization/I18N.h"
#include "ui/art/AchievementArt.h"
#include "ui/core/UiElements.h"
#include "ui/core/WindowMgr.h"
#include "ui/windows/AchievementV2Window.h"

using namespace Kestrel;
using namespace windows_test;

namespace {

// The game with the achievements switched on, as `--modules achievement` does. Nothing in the game
// makes products, so the tests raise the product notice themselves.
class AchievementGame : public WindowsGame {
protected:
    void SetUp() override { StartWithModules({"achievement"}); }

    AchievementV2Window* List() { return AchievementV2Window::Instance(); }
    // One broadcast per product, so Products(40) raises forty notices and the first row reads
    // 40/100.
    void Products(int count) {
        for (int i = 0; i < count; ++i)
            EventManager::Broadcast(LGEventAddProduct(1, 0, 1));
    }
    void Open() {
        WindowMgr::Instance()->OpenWindow("AchievementV2Window");
        Step(0.5);
        ASSERT_TRUE(IsOpen("AchievementV2Window"));
    }
    // The visible row of achievement `id`, or nullptr.
    AchievementListItemVH* RowOf(int32_t id) {
        // A holder without data is passed over before its id is read. An achievement with no
        // visible holder gives nullptr.
        for (AchievementListItemVH* holder : List()->mAchievementListAdapter->VisibleHolders())
            if (holder->mData && holder->mData->mAchievementID() == id) return holder;
        return nullptr;
    }
};

}  // namespace

TEST_F(AchievementGame, TheListShowsTheFactorysGoalsWithTheirProgressAndReward) {
    ASSERT_TRUE(AchievementMgr::HasInstance());
    Products(40);
    Open();
    ASSERT_EQ(List()->mAchievementListAdapter->Data()->Count(), 6u);
    AchievementListItemVH* first = RowOf(1);
    ASSERT_NE(first, nullptr);
    AchievementItemArtView* art = first->mItemView;
    EXPECT_EQ(art->txtFill->GetText(), "40/100");
    EXPECT_EQ(art->txtDesc->GetText(), I18N::Instance()->getValue("Achievement_Make", std::vector<int32_t>{100}));
    // The reward goes in as text because the percent sign belongs to it; 5% is the 0.05 that
    // GetProfit returns after the claim.
    EXPECT_EQ(art->txtReward->GetText(),
              I18N::Instance()->getValue("Reward: profit +{0}", std::vector<std::string>{"5%"}));
    EXPECT_TRUE(Ui::IsShown(art->btnComplete));
    EXPECT_TRUE(Ui::IsShown(art->unActive));  // not reached: the button is covered
    EXPECT_FALSE(Ui::IsShown(art->imgComplete));
    // ui.Tap works straight on the object, so the layout is run before it and a frame is stepped
    // after it. Without that frame the check that no notice opened could pass too early.
    ui.Layout();
    const engine::UiTapResult locked = ui.Tap(Ui::ObjectOf(art->btnComplete));
    EXPECT_FALSE(locked.mTaken);
    EXPECT_EQ(locked.mReason, "not interactable");  // the cover takes the tap and does nothing
    app.Step(kFrame);
    EXPECT_FALSE(IsOpen("AchievementCompleteWindow"));
    ASSERT_NE(RowOf(2), nullptr);
    EXPECT_EQ(RowOf(2)->mItemView->txtFill->GetText(), "40/750");  // 500 x 1.5
}

TEST_F(AchievementGame, CollectingShowsTheRewardNoticeWhoseOKAsksForAnInterstitial) {
    Open();
    // The notices come after the window is open, so the row has to update itself. 100 is exactly
    // the goal of achievement 1.
    Products(100);
    Step(kFrame);
    AchievementListItemVH* first = RowOf(1);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(Ui::IsShown(first->mItemView->unActive));  // the row followed the notice at once

    engine::GameObject* collect = Ui::ObjectOf(first->mItemView->btnComplete);
    ui.Layout();
    ASSERT_TRUE(ui.Tap(collect).mTaken);
    app.Step(kFrame);
    Step(0.5);
    EXPECT_EQ(first->mData->mState->Val(), AchievementState::Complete);
    EXPECT_TRUE(Ui::IsShown(first->mItemView->imgComplete));
    EXPECT_FALSE(Ui::IsShown(first->mItemView->btnComplete));
    ASSERT_TRUE(IsOpen("AchievementCompleteWindow"));
    AchievementCompleteArtWin* notice = AchievementCompleteWindow::Instance()->mAchievementCompleteArtWin;
    // The format is checked first and then reused below, where {0} becomes factory 1 and {1}
    // becomes 5%.
    EXPECT_EQ(notice->mTipFormat, "Reward: Factory {0} profit +{1}");
    EXPECT_EQ(notice->txtTip->GetText(),
              I18N::Instance()->getValue(notice->mTipFormat, std::vector<std::string>{"1", "5%"}));

    // Emptying the log ties the interstitial line to the tap on OK and not to something earlier.
    log.Clear();
    ASSERT_TRUE(Tap("AchievementCompleteWindow.btnOK").mTaken);
    Step(0.5);
    EXPECT_FALSE(IsOpen("AchievementCompleteWindow"));
    EXPECT_TRUE(log.Contains("DataMgr  ShowInterstitialAD "));
    EXPECT_FLOAT_EQ(AchievementMgr::Instance()->GetProfit(1), 0.05f);
}
