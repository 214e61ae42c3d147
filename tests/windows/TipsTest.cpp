/*
 * Follows a tip from its timer or draw to its button in the tray, then to the window of its kind,
 * and back to TipMgr when that window closes. The list mShowInfos is the state they share: the
 * draws add to it, the tray shows it, and its contents decide which timers may run. The tests
 * shorten or bypass the timers so they need not play minutes of game. The last two tests use the
 * plain game and cover the rating prompt and the row of action buttons.
 */
#include <gtest/gtest.h>

#include "WindowsGame.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/modules/TipMgr.h"
#include "economy/report/RateMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/numbers/FrameworkUtil.h"
#include "localization/I18N.h"
#include "ui/art/TipArt.h"
#include "ui/art/WindowArt.h"
#include "ui/buttons/FreeBtn.h"
#include "ui/core/UiElements.h"
#include "ui/core/WindowMgr.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/TipTray.h"
#include "ui/windows/TipWindows.h"

using namespace Kestrel;
using namespace windows_test;

namespace {

// The game launched with the tips module switched on, as `--tips` does.
class TipsGame : public WindowsGame {
protected:
    void SetUp() override { Start(false, true); }

    TipMgr* Tips() { return TipMgr::Instance(); }
    TipTray* Tray() { return MainWindow::Instance()->mTipTray.get(); }

    // Runs the timer of one kind until it fires: its period is cut short so the test does not play
    // minutes of game.
    void Fire(CountDown& timer) {
        // The step of 0.1 seconds is longer than the new period of 0.05, so the timer is due
        // within it. A timer that is disabled or held back still offers nothing.
        timer.mTargetTime = 0.05f;
        Step(0.1);
    }

    // Calls the draw directly instead of waiting for its timer, then steps one frame so the tray
    // can show the button. The gift argument matters only for gifts, where anything but Cash leads
    // to the gold item.
    std::shared_ptr<TipInfo> Offer(TipType type, TipGiftType gift = TipGiftType::None) {
        switch (type) {
            case TipType::Guide:
                Tips()->RandomGuide();
                break;
            case TipType::News:
                Tips()->RandomNews();
                break;
            case TipType::Gift:
                if (gift == TipGiftType::Cash) {
                    Tips()->firstGift = true;  // a sure draw
                    Tips()->RandomGift();
                } else {
                    Tips()->RandomGold();
                }
                break;
        }
        Step(kFrame);
        // The newest tip is last. If the draw offered nothing while older tips remain, the result
        // is one of those, so clear the list first when that matters. An empty list gives null.
        return Tips()->mShowInfos.empty() ? nullptr : Tips()->mShowInfos.back();
    }

    std::string Text(engine::Text* text) { return text ? text->GetText() : std::string("<none>"); }
    // What the board earns on its own in a second, the slack of a cash comparison across a few frames.
    double Slack() { return FactoryMgr::Instance()->IncomeBasePerSec() * 1.5; }
};

}  // namespace

TEST_F(TipsGame, TheFirstCashGiftIsSureAndShowsAButtonThatOpensTheGiftWindow) {
    ASSERT_TRUE(TipMgr::HasInstance());
    EXPECT_EQ(Tray()->ShownCount(), 0);
    Fire(Tips()->mGiftCountDown);
    ASSERT_EQ(Tips()->mShowInfos.size(), 1u);
    EXPECT_EQ(Tips()->mShowInfos[0]->tipType, TipType::Gift);
    // The first draw used up the sure gift; later cash gifts are left to chance unless the flag is
    // set again.
    EXPECT_FALSE(Tips()->firstGift);
    EXPECT_EQ(Tray()->ShownCount(), 1);

    const engine::UiTapResult tap = Tap("MainWindow/Tips/Tip0/btnTip");
    ASSERT_TRUE(tap.mTaken) << "[" << tap.mReason << "] " << (tap.mTarget ? tap.mTarget->Name() : "none");
    EXPECT_TRUE(IsOpen("TipGiftWindow"));
    EXPECT_EQ(Tray()->ShownCount(), 0);  // the button forgets the tip once its window is open
    TipGiftWindow* window = TipGiftWindow::Instance();
    EXPECT_GT(window->reward, 0.0);
    EXPECT_EQ(Text(window->mTipGiftArtWin->txtAdMul), "x10");
    EXPECT_EQ(Text(window->mTipGiftArtWin->txtDesc), I18N::Instance()->getValue("TipGift_Cash"));

    // The plain collect appears only after two seconds.
    Step(1.5);
    // The window has been open for about 1.5 seconds, so the button must not take the tap yet. The
    // next 0.6 bring it past two seconds.
    EXPECT_FALSE(Tap("TipGiftWindow.btnOK").mTaken);
    Step(0.6);
    const double reward = window->reward;
    const double before = Cash();
    const engine::UiTapResult take = Tap("TipGiftWindow.btnOK");
    ASSERT_TRUE(take.mTaken) << take.mReason;
    Step(0.5);
    EXPECT_FALSE(IsOpen("TipGiftWindow"));
    // The board earns during the half second of closing, so the gain may differ from the reward by
    // up to 1.5 seconds of income.
    EXPECT_NEAR(Cash() - before, reward, Slack());
    EXPECT_TRUE(Tips()->mShowInfos.empty());  // handed back when the window closed
}

TEST_F(TipsGame, EachTipButtonOpensTheWindowOfItsKind) {
    struct Case {
        TipType type;
        TipGiftType gift;
        const char* window;
    };
    const Case cases[] = {{TipType::Guide, TipGiftType::None, "TipGuideWindow"},
                          {TipType::News, TipGiftType::None, "TipNewsWindow"},
                          {TipType::Gift, TipGiftType::Cash, "TipGiftWindow"},
                          {TipType::Gift, TipGiftType::GoldProduct, "TipGoldItemWindow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Tips from the case before are dropped, so the new one is alone in the tray and its
        // button is Tip0.
        Tips()->mShowInfos.clear();
        std::shared_ptr<TipInfo> tip = Offer(c.type, c.gift);
        ASSERT_TRUE(tip);
        ASSERT_EQ(Tray()->ShownCount(), 1);
        const engine::UiTapResult tap = Tap("MainWindow/Tips/Tip0/btnTip");
        ASSERT_TRUE(tap.mTaken) << tap.mReason;
        EXPECT_TRUE(IsOpen(c.window));
        EXPECT_EQ(Tray()->ShownCount(), 0);
        WindowMgr::Instance()->CloseWindow(c.window);
        Step(0.5);
        EXPECT_FALSE(IsOpen(c.window));
        // The test still holds the tip, so its id can be read after the manager has let go of it.
        EXPECT_EQ(Tips()->TipInfoOfID(tip->mTipID), nullptr);  // the closed window handed it back
    }
}

TEST_F(TipsGame, WithTwoGiftsOfferedTheGiftTimersStandStillUntilOneIsTaken) {
    Offer(TipType::Gift, TipGiftType::Cash);
    Offer(TipType::Gift, TipGiftType::GoldProduct);
    ASSERT_TRUE(Tips()->mIsGiftFull());
    Step(1.0);
    // Exactly zero, although frames have passed since launch: two offered gifts hold both timers
    // at the start of their period. That is why they read about 1.0 one second after a gift is
    // released, with nothing carried over.
    EXPECT_EQ(Tips()->mGiftCountDown._mCurTime, 0.0f);
    EXPECT_EQ(Tips()->mGoldCountDown._mCurTime, 0.0f);
    Tips()->ReleaseTipInfo(Tips()->mShowInfos.front());
    Step(1.0);
    EXPECT_NEAR(Tips()->mGiftCountDown._mCurTime, 1.0f, 0.05f);
    EXPECT_NEAR(Tips()->mGoldCountDown._mCurTime, 1.0f, 0.05f);
}

TEST_F(TipsGame, NewsComesOnlyAloneAndOneAtATime) {
    // With the other three timers off, nothing but the test itself and the news timer can add a
    // tip during the steps.
    Tips()->mGiftCountDown.mEnable = false;
    Tips()->mGoldCountDown.mEnable = false;
    Tips()->mGuideCountDown.mEnable = false;
    Offer(TipType::Guide);
    Fire(Tips()->mNewsCD);
    EXPECT_FALSE(Tips()->mIsNewsFull());  // a guide is on screen: no news
    Tips()->mShowInfos.clear();
    Fire(Tips()->mNewsCD);
    EXPECT_TRUE(Tips()->mIsNewsFull());
    // The timer comes due once more while a news tip is on offer, and the list has to stay at one.
    Fire(Tips()->mNewsCD);
    EXPECT_EQ(Tips()->mShowInfos.size(), 1u);
}

TEST_F(TipsGame, AGuideDoesNotComeBackBeforeItsTypeRests) {
    auto row = RefTipGuide::GetRef(1);
    ASSERT_TRUE(row);
    // The steps below rely on this rest time, so a changed table row stops the test here.
    ASSERT_EQ(row->Time, 300.0f);
    EXPECT_TRUE(Tips()->CanGuideShow(*row));
    Tips()->UseGuide(*row);
    EXPECT_FALSE(Tips()->CanGuideShow(*row));
    // Moves the time of last use into the past instead of waiting. After 299 seconds the guide
    // still rests; one more makes exactly 300, which is enough, so the limit itself counts as
    // rested. Times are kept per guide type, so rows that share a type rest together.
    Tips()->mGuideShowTimes[row->TipGuideType] -= 299.0f;
    EXPECT_FALSE(Tips()->CanGuideShow(*row));
    Tips()->mGuideShowTimes[row->TipGuideType] -= 1.0f;
    EXPECT_TRUE(Tips()->CanGuideShow(*row));
    // Every type used just now: a guide draw offers nothing.
    for (const auto& [key, guide] : RefTipGuide::cacheMap)
        Tips()->UseGuide(*guide);
    Tips()->mShowInfos.clear();
    Tips()->RandomGuide();
    EXPECT_TRUE(Tips()->mShowInfos.empty());
}

TEST_F(TipsGame, AGuideToASwitchedOffModuleOnlyClosesAndOpensNothing) {
    // Only the tips are on: the research and achievement lists have no manager behind them.
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        // Built by hand because a random guide could be any row, and this test needs rows 1 and 2.
        auto tip = std::make_shared<TipInfo>();
        tip->tipType = TipType::Guide;
        tip->mData = RefTipGuide::GetRef(index);
        TipGuideWindow::OpenWindow(tip);
        Step(0.4);
        TipGuideArtWin* art = TipGuideWindow::Instance()->mTipGuideArtWin;
        EXPECT_EQ(Text(art->txtBtn), I18N::Instance()->getValue("OK"));
        EXPECT_FALSE(Text(art->txtDesc).empty());
        EXPECT_TRUE(Tap("TipGuideWindow.btnOK").mTaken);
        Step(0.5);
        EXPECT_FALSE(IsOpen("TipGuideWindow"));
        EXPECT_FALSE(IsOpen("UpgradeV2Window"));
        EXPECT_FALSE(IsOpen("AchievementV2Window"));
        // The logged text says that a window could not be obtained. Its absence shows that the
        // guide did not even try to open one.
        EXPECT_FALSE(log.Contains("无法获得窗口"));
    }
}

TEST_F(TipsGame, TheGiftVideoPaysTenTimesOnce) {
    Offer(TipType::Gift, TipGiftType::Cash);
    ASSERT_TRUE(Tap("MainWindow/Tips/Tip0/btnTip").mTaken);
    Step(0.4);
    const double reward = TipGiftWindow::Instance()->reward;
    EXPECT_EQ(Text(TipGiftWindow::Instance()->mTipGiftArtWin->txtADReward),
              FrameworkUtil::ShortStr(reward * 10));
    const double before = Cash();
    const engine::UiTapResult tap = Tap("TipGiftWindow.btnAD");
    ASSERT_TRUE(tap.mTaken) << tap.mReason;
    // Leaves time for the video to end, its answer to pay and the window to close.
    Step(1.0);
    EXPECT_FALSE(IsOpen("TipGiftWindow"));
    EXPECT_NEAR(Cash() - before, reward * 10, Slack());
    // A late second answer of the same video pays nothing more.
    TipGiftWindow::Instance()->Collect(10.0f);
    // A second payment would bring the gain to twenty times the reward, far outside this margin.
    EXPECT_NEAR(Cash() - before, reward * 10, Slack() * 2);
}

TEST_F(TipsGame, SellingTheGoldItemPaysItsPriceAndAsksForAnInterstitial) {
    Offer(TipType::Gift, TipGiftType::GoldProduct);
    ASSERT_TRUE(Tap("MainWindow/Tips/Tip0/btnTip").mTaken);
    Step(0.4);
    TipGoldItemWindow* window = TipGoldItemWindow::Instance();
    EXPECT_EQ(Text(window->mTipGoldItemArtWin->txtCount), FrameworkUtil::ShortStr(window->reward));
    const double before = Cash();
    ASSERT_TRUE(Tap("TipGoldItemWindow.btnSell").mTaken);
    Step(0.5);
    EXPECT_FALSE(IsOpen("TipGoldItemWindow"));
    // The reward is read from the window after it closed, which works because the instance and its
    // last values remain.
    EXPECT_NEAR(Cash() - before, window->reward, Slack());
    EXPECT_TRUE(log.Contains("ShowInterstitialAD"));
}

TEST_F(WindowsGame, TheRatingPromptOpensOnceUnlessForcedAndYesAsksThePlatform) {
    RateMgr* rate = RateMgr::Instance();
    rate->TryShowRateWindow(false);
    ASSERT_TRUE(IsOpen("RateWindow"));
    // Set as soon as the prompt opens, whatever is answered, and it is what blocks the second
    // unforced call below.
    EXPECT_TRUE(rate->mIsShowRateWindow());
    Step(0.4);
    ASSERT_TRUE(Tap("RateWindow.btnYes").mTaken);
    Step(0.5);
    EXPECT_FALSE(IsOpen("RateWindow"));
    EXPECT_TRUE(log.Contains("ShowRate"));

    rate->TryShowRateWindow(false);  // shown once already
    EXPECT_FALSE(IsOpen("RateWindow"));
    // Forcing passes over the mark that the prompt was already shown.
    rate->TryShowRateWindow(true);
    ASSERT_TRUE(IsOpen("RateWindow"));
    Step(0.4);
    ASSERT_TRUE(Tap("RateWindow.btnNo").mTaken);
    Step(0.5);
    EXPECT_FALSE(IsOpen("RateWindow"));
}

TEST_F(WindowsGame, TheShownActionButtonsStayCentredWhenMergeIsHidden) {
    MainWindow* main = MainWindow::Instance();
    ASSERT_FALSE(Ui::IsShown(main->mFreeMerge->gameObject));  // one ball: nothing to merge
    float sum = 0.0f;
    for (FreeBtn* action : {main->mFreeIncome.get(), main->mFreeLayout.get(), main->mFreeRunner.get()})
        sum += Ui::AnchoredPosition(action->gameObject->GetComponent<engine::RectTransform>()).x;
    // The average position of the three must be the middle of the row: places such as -200, 0 and
    // 200 give 0. A gap left for the hidden merge button would shift it.
    EXPECT_NEAR(sum / 3.0f, 0.0f, 0.5f);
}
