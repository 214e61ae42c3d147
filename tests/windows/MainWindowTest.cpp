/*
 * Plays the main screen of a running game and checks that its action buttons, guide hand and cash
 * display follow the factory, the cash and the video switch. Tests set the state through the
 * economy objects, step frames so that the window refreshes, then read state names, texts and
 * visibility. Taps go the other way and are judged by their effect on balls, cash and counters.
 * Balls need time to reach the board, so the tests that want a merge step frames until one is
 * possible.
 */
#include <gtest/gtest.h>

#include "WindowsGame.h"
#include "adplatform/PlatformManager.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/events/Send.h"
#include "framework/numbers/Util.h"
#include "ui/art/ButtonArt.h"
#include "ui/art/WindowArt.h"
#include "ui/buttons/FreeBtn.h"
#include "ui/buttons/OrnButton.h"
#include "ui/core/UiElements.h"
#include "ui/core/WindowMgr.h"
#include "ui/windows/CoinWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/NoticeWindows.h"

using namespace Kestrel;
using namespace windows_test;

namespace {

class NoVideoGame : public WindowsGame {
protected:
    // In this start a button short of cash goes to "disabled"; in the plain WindowsGame the same
    // shortage gives "video".
    void SetUp() override { Start(true); }
};

MainWindow* Main() {
    return MainWindow::Instance();
}

std::string CostText(FreeBtn& button) {
    return button.mFreeBtnArtView->txtCost->GetText();
}

}  // namespace

TEST_F(NoVideoGame, ACostShortButtonWithoutAVideoIsShownButTakesNoTap) {
    SetCash(0.0);
    Step(0.6);
    FreeBtn& summon = *Main()->mFreeRunner;
    EXPECT_EQ(summon.StateName(), "disabled");
    // A disabled button keeps showing its price, so the player can see what is missing.
    EXPECT_FALSE(CostText(summon).empty());
    const int balls = Factory()->mHeroNum();
    engine::UiTapResult tap = Tap("MainWindow.mFreeRunner");
    EXPECT_FALSE(tap.mTaken);
    EXPECT_EQ(tap.mReason, "not interactable");
    // Leaves half a second for a late action before the ball count is compared.
    Step(0.5);
    EXPECT_EQ(Factory()->mHeroNum(), balls);
}

TEST_F(WindowsGame, ACostShortButtonWithAVideoShowsTheBadgeAndTheVideoRunsTheFreeAction) {
    SetCash(0.0);
    Step(0.6);
    FreeBtn& summon = *Main()->mFreeRunner;
    EXPECT_EQ(summon.StateName(), "video");
    EXPECT_TRUE(summon.mFreeBtnArtView->goADInfo->ActiveInHierarchy());
    // The badge repeats the text of the price label, so both have to be refreshed together.
    EXPECT_EQ(summon.mFreeBtnArtView->txtAdDesc->GetText(), CostText(summon));

    const int balls = Factory()->mHeroNum();
    const int videos = PlatformManager::Instance()->videoCount;
    const auto clicks = PlatformManager::Instance()->clickTimes;
    EXPECT_TRUE(Tap("MainWindow.mFreeRunner").mTaken);
    Step(1.0);
    EXPECT_EQ(PlatformManager::Instance()->clickTimes, clicks);  // only paid actions count as clicks
    EXPECT_EQ(PlatformManager::Instance()->videoCount, videos + 1);
    EXPECT_EQ(Factory()->mHeroNum(), balls + 1);
    EXPECT_DOUBLE_EQ(Cash(), 0.0);  // the video paid, not the cash
}

TEST_F(WindowsGame, APaidTapSpendsTheCostAndSummons) {
    SetCash(1e6);
    Step(0.6);
    // Read before the tap, because a summon changes the price. The cash must drop by this old
    // price and not by the new one.
    const double cost = Factory()->SummonTimesUpCost();
    const int balls = Factory()->mHeroNum();
    EXPECT_EQ(Main()->mFreeRunner->StateName(), "cash");
    const auto clicks = PlatformManager::Instance()->clickTimes;
    EXPECT_TRUE(Tap("MainWindow.mFreeRunner").mTaken);
    EXPECT_EQ(PlatformManager::Instance()->clickTimes, clicks + 1);
    EXPECT_EQ(Factory()->mHeroNum(), balls + 1);
    EXPECT_NEAR(Cash(), 1e6 - cost, 1e-6);
}

TEST_F(WindowsGame, ABoardAtItsLargestShowsMaxAndTakesNoTap) {
    SetCash(1e30);
    // The board cannot grow on every frame, so each round asks CanUpLayout first. The cap of 3600
    // frames turns a board that never reaches its largest size into a failed assertion instead of
    // an endless loop.
    for (int frame = 0; frame < 60 * 60 && !Factory()->IsMaxLayoutLevel(); ++frame) {
        if (Factory()->CanUpLayout().mSuccess) Factory()->UpLayout();
        Step(kFrame);
    }
    ASSERT_TRUE(Factory()->IsMaxLayoutLevel());
    Step(0.6);
    FreeBtn& layout = *Main()->mFreeLayout;
    // The cash is ample here, so the refusal can only come from the size limit, and the status
    // must say so.
    EXPECT_EQ(layout.mCheckResult.mCheckStatus, CheckStatus::Fail_MAX);
    EXPECT_EQ(CostText(layout), "MAX");
    EXPECT_EQ(layout.StateName(), "max");
    EXPECT_FALSE(Tap("MainWindow.mFreeLayout").mTaken);
}

TEST_F(WindowsGame, TheMergeButtonAppearsWithinHalfASecondOfThreeMergeableBalls) {
    EXPECT_EQ(Main()->mFreeMerge->StateName(), "hidden");
    // A hidden button is "inactive", while a disabled one is shown and answers "not interactable";
    // the two reasons tell these states apart.
    EXPECT_EQ(Tap("MainWindow.mFreeMerge").mReason, "inactive");
    Factory()->OnSuccessUpLayout();  // level-1 balls merge from board size 2 on
    // mHeroNum counts a ball as soon as it is summoned, before it reaches the board. That is why a
    // second loop has to wait for CheckMergeHeroNum.
    while (Factory()->mHeroNum() < 3)
        Factory()->OnSuccessUpSummon(0, false);
    // The balls travel the born line and drop into the board before they count for a merge.
    for (int frame = 0; frame < 60 * 60 && Factory()->CheckMergeHeroNum() == 0; ++frame)
        Step(kFrame);
    ASSERT_NE(Factory()->CheckMergeHeroNum(), 0);
    double waited = 0.0;
    // Steps frame by frame until the button leaves "hidden" or half a second is used up. The small
    // margin absorbs the rounding of the summed frame times.
    while (Main()->mFreeMerge->StateName() == "hidden" && waited < 0.5 + 1e-6) {
        Step(kFrame);
        waited += kFrame;
    }
    EXPECT_NE(Main()->mFreeMerge->StateName(), "hidden") << "still hidden " << waited << " s later";
}

TEST_F(WindowsGame, TheIncomeButtonShowsItsMultiplierAndTheIncomeShowsPerSecond) {
    Step(0.6);
    FreeBtn& income = *Main()->mFreeIncome;
    ASSERT_NE(income.txtSubDesc, nullptr);
    EXPECT_TRUE(income.txtSubDesc->gameObject()->ActiveInHierarchy());
    // Just the leading X is checked, as the number behind it depends on the economy's values.
    EXPECT_EQ(income.txtSubDesc->GetText().substr(0, 1), "X");
    const std::string perSec = Main()->mMergeMainArtWin->txtIncomePerSec->GetText();
    // Compares the last two characters. A text shorter than that would make substr throw, because
    // the unsigned subtraction wraps.
    EXPECT_EQ(perSec.substr(perSec.size() - 2), "/s");
}

TEST_F(WindowsGame, TheMainCoinAndFlyingWindowsStayOpenWithoutBlockingTheCamera) {
    for (const char* name : {"MainWindow", "CoinWindow", "FlyWrapperWindow"})
        EXPECT_TRUE(IsOpen(name)) << name;
    EXPECT_FALSE(IsOpen("LoadingWindow"));
    // Three windows are open and the camera is still free; the offline window in a later test is
    // one that does turn this true.
    EXPECT_FALSE(WindowMgr::Instance()->IsBlockCtrl());
}

namespace {

engine::GameObject* Hand() {
    return Main()->mMergeMainArtWin->mGuide;
}

float HandX() {
    return Hand()->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
}

// The hand points a little left of the button's middle.
float ButtonX(FreeBtn& button) {
    // The x values of hand and button are compared directly, which holds as long as both are
    // measured from the same anchor. A button at 100 puts the hand at 72.
    return button.gameObject->GetComponent<engine::RectTransform>()->AnchoredPosition().x - 28.0f;
}

}  // namespace

TEST_F(WindowsGame, TheGuidePointsAtBallUntilTheFirstSummonThenAtMergeUntilTheFirstMerge) {
    SetCash(1e9);
    Step(0.6);
    ASSERT_NE(Hand(), nullptr);
    // The guide level is 1 while the first summon is awaited, 2 while the first merge is awaited,
    // and 3 once the guide is done.
    EXPECT_EQ(DataMgr::Instance()->mGuideLevel(), 1);
    EXPECT_TRUE(Hand()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(HandX(), ButtonX(*Main()->mFreeRunner));

    EXPECT_TRUE(Tap("MainWindow.mFreeRunner").mTaken);
    // The level moves on with the tap itself; the hand is read after some more frames, once the
    // window has refreshed.
    EXPECT_EQ(DataMgr::Instance()->mGuideLevel(), 2);
    Step(0.1);
    EXPECT_FALSE(Hand()->ActiveInHierarchy()) << "nothing can merge yet";

    Factory()->OnSuccessUpLayout();  // level-1 balls merge from board size 2 on
    while (Factory()->mHeroNum() < 3)
        Factory()->OnSuccessUpSummon(0, false);
    for (int frame = 0; frame < 60 * 60 && Main()->mFreeMerge->StateName() == "hidden"; ++frame)
        Step(kFrame);
    ASSERT_NE(Main()->mFreeMerge->StateName(), "hidden");
    // The loop stops on the frame that shows the button. One more frame lets the hand follow,
    // whichever of the two is refreshed first.
    Step(kFrame);
    EXPECT_TRUE(Hand()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(HandX(), ButtonX(*Main()->mFreeMerge));

    EXPECT_TRUE(Tap("MainWindow.mFreeMerge").mTaken);
    EXPECT_EQ(DataMgr::Instance()->mGuideLevel(), 3);
    Step(0.1);
    EXPECT_FALSE(Hand()->ActiveInHierarchy());
    // Once done, never again: more balls to merge show no hand.
    while (Factory()->mHeroNum() < 6)
        Factory()->OnSuccessUpSummon(0, false);
    // Three seconds and not one frame, because the new balls need time to reach the board before
    // they could bring the hand back.
    Step(3.0);
    EXPECT_FALSE(Hand()->ActiveInHierarchy());
}

// A window over the main screen hides the hand while it is open; the hand comes back after.
TEST_F(WindowsGame, TheGuideHandWaitsWhileAWindowCoversTheMainScreen) {
    SetCash(1e9);
    Step(0.6);
    ASSERT_TRUE(Hand()->ActiveInHierarchy());
    OfflineWindow::OpenWindow(600);
    Step(0.1);
    // Makes sure the window really blocks the main screen, so that the missing hand has the cause
    // this test is about.
    ASSERT_TRUE(WindowMgr::Instance()->IsBlockCtrl());
    EXPECT_FALSE(Hand()->ActiveInHierarchy());
    WindowMgr::Instance()->CloseWindow("OfflineWindow");
    Step(0.1);
    EXPECT_TRUE(Hand()->ActiveInHierarchy());
}

TEST_F(WindowsGame, ASaveThatSummonedAndMergedBeforeTheGuideNeverSeesIt) {
    Factory()->OnSuccessUpLayout();
    while (Factory()->mHeroNum() < 3)
        Factory()->OnSuccessUpSummon(0, false);
    for (int frame = 0; frame < 60 * 60 && !Factory()->CanMergeHero().mSuccess; ++frame)
        Step(kFrame);
    Factory()->OnSuccessMergeHero();
    // Confirms that the merge raised the highest level above 1 before the guide level is set back,
    // so the state really is that of a player who has merged.
    ASSERT_GT(Factory()->CurMaxHeroLevel(), 1);
    // As a save written before the guide existed has it: never raised.
    DataMgr::Instance()->mKeyGuideLevel->SetVal(1);
    // A single frame must take the guide from 1 to 3, with no hand shown for steps the player has
    // already made.
    Step(kFrame);
    EXPECT_EQ(DataMgr::Instance()->mGuideLevel(), 3);
    EXPECT_FALSE(Hand()->ActiveInHierarchy());
}

TEST_F(WindowsGame, ALockedFactoryShowsNoMergeButtonNoCashAndNoGuide) {
    Factory()->OnSuccessUpLayout();
    while (Factory()->mHeroNum() < 3)
        Factory()->OnSuccessUpSummon(0, false);
    for (int frame = 0; frame < 60 * 60 && Main()->mFreeMerge->StateName() == "hidden"; ++frame)
        Step(kFrame);
    // The merge button has to be visible first; otherwise its absence below would say nothing
    // about the lock.
    ASSERT_NE(Main()->mFreeMerge->StateName(), "hidden");
    Factory()->mKeyUnlocked->SetVal(false);
    // The key is set directly here, so the test itself sends the message that announces a factory
    // change.
    Send::SendMsg(SendType::FactoryChange);
    Step(0.6);
    EXPECT_FALSE(Main()->mFreeMerge->gameObject->ActiveInHierarchy());
    EXPECT_FALSE(Main()->mFreeRunner->gameObject->ActiveInHierarchy());
    EXPECT_FALSE(Hand()->ActiveInHierarchy());
    EXPECT_FALSE(CoinWindow::Instance()->mCoinArtWin->mGoCoin->ActiveInHierarchy());
}

TEST_F(WindowsGame, EveryButtonOfTheMainWindowShrinksUnderTheFingerAndActsOncePerTap) {
    std::vector<engine::Button*> buttons;
    Main()->gameObject()->GetComponentsInChildren(buttons, true);
    ASSERT_FALSE(buttons.empty());
    for (engine::Button* button : buttons) {
        // The cast gives nullptr for a button that is no OrnButton, so a plain button added to
        // this window fails here under its own name.
        auto* orn = dynamic_cast<OrnButton*>(button);
        ASSERT_NE(orn, nullptr) << button->gameObject()->Name();
        EXPECT_FLOAT_EQ(orn->_downScale, 0.9f);
        // With double clicks on, two quick taps could be read as one gesture; the two summons
        // below rely on each tap being a click of its own.
        EXPECT_FALSE(orn->mEnableDoubleClick);
        EXPECT_TRUE(orn->onLongPress().Empty()) << button->gameObject()->Name();
    }
    SetCash(1e9);
    Step(0.6);
    const int balls = Factory()->mHeroNum();
    EXPECT_TRUE(Tap("MainWindow.mFreeRunner").mTaken);
    EXPECT_TRUE(Tap("MainWindow.mFreeRunner").mTaken);
    EXPECT_EQ(Factory()->mHeroNum(), balls + 2) << "two quick taps, two summons";
    // A hold is a press, never a tap more.
    engine::GameObject* runner = Main()->mFreeRunner->mFreeBtnArtView->btnMain->gameObject();
    ui.Layout();
    ui.Tap(runner, 1.0f);
    Step(0.3);
    // The pressed scale is 0.9, so 0.95 is half way there. The check therefore passes while the
    // button is still shrinking, and the later one expects exactly 1 after the release.
    EXPECT_LT(runner->transform().LocalScale().x, 0.95f) << "pressed";
    Step(1.0);
    EXPECT_FLOAT_EQ(runner->transform().LocalScale().x, 1.0f);
    EXPECT_EQ(Factory()->mHeroNum(), balls + 2);
}

TEST_F(WindowsGame, TheMainTemplateBindsEveryElementAndHidesThoseNoFeatureOfThisGameUses) {
    MergeMainArtWin* art = MainWindow::Instance()->mMergeMainArtWin;
    ASSERT_NE(art, nullptr);
    ASSERT_NE(art->mSpecialTopBuffView, nullptr);
    ASSERT_NE(art->btnRefresh, nullptr);
    ASSERT_NE(art->btnSpecialHero, nullptr);
    ASSERT_NE(art->mContainerOfSpecialHeroModel, nullptr);
    // A second of frames gives the window's refreshes the chance to show these elements again
    // before they are checked.
    Step(1.0);
    EXPECT_FALSE(Ui::IsShown(art->mSpecialTopBuffView));
    EXPECT_FALSE(Ui::IsShown(art->btnRefresh));
    EXPECT_FALSE(Ui::IsShown(art->btnSpecialHero));
    EXPECT_FALSE(Tap("MainWindow.btnRefresh").mTaken);
}

// The action row is refreshed only on frames where what it shows may differ: each input must reach
// it on the very next frame, or a stale price or badge would be shown (and tapped) for a moment.
TEST_F(WindowsGame, TheActionButtonsFollowEachOfTheirInputsOnTheNextFrame) {
    FreeBtn& summon = *Main()->mFreeRunner;
    const double price = Factory()->SummonTimesUpCost();
    // Cash exactly equal to the price is already enough, so the test starts on the boundary; 0.999
    // of the price is then just short of it.
    SetCash(price);
    Step(0.6);
    EXPECT_EQ(summon.StateName(), "cash");

    // The cash crossing the price, either way.
    SetCash(price * 0.999);
    Step(kFrame);
    EXPECT_EQ(summon.StateName(), "video") << "cash just below the price";
    SetCash(price);
    Step(kFrame);
    EXPECT_EQ(summon.StateName(), "cash") << "cash back at the price";

    // The videos going and coming while the cash stays short.
    SetCash(0.0);
    Step(kFrame);
    ASSERT_EQ(summon.StateName(), "video");
    DataMgr::sRewardVideosOff = true;
    Step(kFrame);
    // The state is kept in a variable and checked later, so the static switch is already back
    // before the first expectation on it.
    const std::string withoutVideos = summon.StateName();
    DataMgr::sRewardVideosOff = false;
    Step(kFrame);
    EXPECT_EQ(withoutVideos, "disabled") << "no video to offer";
    EXPECT_EQ(summon.StateName(), "video") << "videos back";

    // A summon changes the price: the new one shows at once.
    SetCash(1e9);
    Step(kFrame);
    const std::string oldPrice = CostText(summon);
    // Goes straight to the factory without a tap, so the new text has to come from the changed
    // price and not from the button's own click handling.
    Factory()->OnSuccessUpSummon(0, false);
    Step(kFrame);
    EXPECT_NE(CostText(summon), oldPrice);
    EXPECT_EQ(CostText(summon), Util::ShortStr(Factory()->SummonTimesUpCost(), false));

    // The board's growth holds its button for a moment, then gives it back.
    FreeBtn& layout = *Main()->mFreeLayout;
    ASSERT_EQ(layout.StateName(), "cash");
    Factory()->OnSuccessUpLayout();
    Step(kFrame);
    EXPECT_EQ(layout.StateName(), "disabled") << "within the pause after the board grew";
    // Held on the first frame and free again after another 0.1 s: together the two checks bound
    // the length of the pause.
    Step(0.1);
    EXPECT_EQ(layout.StateName(), "cash");
    EXPECT_EQ(CostText(layout), Util::ShortStr(Factory()->UpLayoutCost(), false));

    // Three balls that can merge bring the merge button on the frame after the third gets there.
    while (Factory()->mHeroNum() < 3)
        Factory()->OnSuccessUpSummon(0, false);
    for (int frame = 0; frame < 60 * 60 && Factory()->CheckMergeHeroNum() == 0; ++frame)
        Step(kFrame);
    ASSERT_NE(Factory()->CheckMergeHeroNum(), 0);
    // Just one frame is allowed here, which is stricter than the half second of the earlier merge
    // button test.
    Step(kFrame);
    EXPECT_EQ(Main()->mFreeMerge->StateName(), "cash");
}
