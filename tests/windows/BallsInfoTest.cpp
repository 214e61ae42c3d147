/*
 * Drives the ball list of a running game by taps and compares its rows with the factory's board. A
 * row is addressed by its ball level; what it shows is checked against the factory's ball counts
 * and reward keys, and against the platform manager's count of videos. The video fixtures differ
 * in how the simulated video ends. The row helpers go through the window instance, so the list
 * must have been opened once; its items can still be read after it closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowsGame.h"
#include "adplatform/PlatformManager.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/numbers/FrameworkUtil.h"
#include "ui/art/BallsArt.h"
#include "ui/core/UiElements.h"
#include "ui/windows/BallsInfoWindow.h"
#include "ui/windows/MsgTipWindow.h"

using namespace Kestrel;
using namespace windows_test;

namespace {

// Levels count from 1 and mItems from 0, so level 1 reads index 0. A level outside the list makes
// at() throw instead of reading past the end; level 0 wraps to a huge index and throws as well.
BallsInfoItemView& Item(int level) {
    return *BallsInfoWindow::Instance()->mItems.at(size_t(level - 1));
}

BallsInfoItemArtView& Art(int level) {
    return *Item(level).mBallsInfoItemArtView;
}

// Display models of the row that are in the scene, shown or not.
size_t ModelsIn(int level) {
    // Counting the children, not just testing mModel, reveals a model left behind by a refresh:
    // the row would then hold 2. A row without a container counts as 0.
    return Art(level).mUnlock ? Art(level).mUnlock->Children().size() : 0;
}

class BallListGame : public WindowsGame {
protected:
    void OpenList() {
        const engine::UiTapResult tap = Tap("MainWindow.btnBalls");
        ASSERT_TRUE(tap.mTaken) << tap.mReason;
        Step(0.4);  // the list scales in
        ASSERT_TRUE(IsOpen("BallsInfoWindow"));
    }
    void CloseList() {
        const engine::UiTapResult tap = Tap("BallsInfoWindow.mCloseBtn");
        ASSERT_TRUE(tap.mTaken) << tap.mReason;
        Step(0.4);
        ASSERT_FALSE(IsOpen("BallsInfoWindow"));
    }
    engine::UiTapResult TapReward(int level) { return Tap(RowPath(level) + "/mBtnReward"); }
    // The row objects carry their level in their name: level 5 gives
    // BallsInfoWindow/Panel/Grid/Item5, and TapReward adds the button's name to that.
    static std::string RowPath(int level) {
        return "BallsInfoWindow/Panel/Grid/Item" + std::to_string(level);
    }
};

// The free-ball videos play on the SDK simulator: watched to the end, or closed early.
class WatchedVideoGame : public BallListGame {
protected:
    void SetUp() override { Start(false, false, "video_s=2"); }
};
class CancelledVideoGame : public BallListGame {
protected:
    void SetUp() override { Start(false, false, "video_s=2,close_early=1"); }
};

}  // namespace

TEST_F(BallListGame, TheBallListButtonOpensOneRowPerLevelThatFollowsTheBoard) {
    // Balls of levels 1, 2, 2 and 3 on the board: levels 4 to 8 are not reached yet.
    Factory()->OnSuccessUpSummon(2, false);
    Factory()->OnSuccessUpSummon(2, false);
    Factory()->OnSuccessUpSummon(3, false);
    OpenList();
    ASSERT_EQ(BallsInfoWindow::Instance()->mItems.size(), 8u);
    const int facID = Factory()->RefFactoryID();
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        BallsInfoItemArtView& art = Art(level);
        EXPECT_EQ(Item(level).mLevel, level);
        // The expected price comes from the factory's own formula and the number formatter, so a
        // change of the price data does not break the test.
        EXPECT_EQ(art.mPriceTxt->GetText(),
                  "+" + FrameworkUtil::ShortStr(FactoryInfo::UnitPriceExpr(facID, level)));
        // The highest ball is of level 3, so rows 1 to 3 are reached and 4 to 8 are locked. Lock,
        // container, ad badge, button and model must all agree with this one flag.
        const bool reached = level <= 3;
        EXPECT_EQ(art.mCountTxt->GetText(), std::to_string(Factory()->HeroCountOfLevel(level)));
        EXPECT_EQ(Ui::IsShown(art.mLock), !reached);
        EXPECT_EQ(Ui::IsShown(art.mUnlock), reached);
        EXPECT_EQ(Ui::IsShown(art.mAD), reached);
        EXPECT_EQ(art.mBtnReward->Interactable(), reached);
        EXPECT_EQ(Item(level).mModel != nullptr, reached);
        if (reached) {
            EXPECT_TRUE(Item(level).mModel->ActiveInHierarchy());
            EXPECT_EQ(Item(level).mModel->Layer(), 5);
        }
    }
    // Fixed numbers back up the loop, whose expected counts come from the same factory the rows
    // read.
    EXPECT_EQ(Art(2).mCountTxt->GetText(), "2");
    EXPECT_EQ(Art(3).mCountTxt->GetText(), "1");
    EXPECT_EQ(Art(6).mCountTxt->GetText(), "0");
    EXPECT_EQ(TapReward(5).mReason, "not interactable");

    // Closing returns the models; the next open reads the board again.
    CloseList();
    for (int level = 1; level <= 8; ++level)
        EXPECT_EQ(Item(level).mModel, nullptr) << level;
    Factory()->OnSuccessUpSummon(5, false);
    OpenList();
    EXPECT_EQ(Art(5).mCountTxt->GetText(), "1");
    EXPECT_TRUE(Ui::IsShown(Art(5).mUnlock));
    EXPECT_TRUE(Art(5).mBtnReward->Interactable());
    EXPECT_TRUE(Ui::IsShown(Art(4).mUnlock));  // below the highest level: reached, with no ball
    EXPECT_EQ(Art(4).mCountTxt->GetText(), "0");
    // Rows 1 to 3 already had a model at the first opening, so exactly one now shows that
    // reopening does not pile them up.
    for (int level = 1; level <= 8; ++level)
        EXPECT_EQ(ModelsIn(level), level <= 5 ? 1u : 0u) << level;
}

TEST_F(WatchedVideoGame, AWatchedVideoGivesTheLevelsFreeBallOnceAndForAll) {
    Factory()->OnSuccessUpSummon(2, false);
    OpenList();
    // Videos are compared with the count before the tap, so the check does not depend on where the
    // counter stood.
    const int videos = PlatformManager::Instance()->videoCount;
    const engine::UiTapResult tap = TapReward(2);
    ASSERT_TRUE(tap.mTaken) << tap.mReason;
    Step(8.0);  // the video loads, plays and closes
    EXPECT_EQ(PlatformManager::Instance()->videoCount, videos + 1);
    // The summoned ball and the free one make 2, and the open row must show the same without being
    // reopened.
    EXPECT_EQ(Factory()->HeroCountOfLevel(2), 2);
    // The reward key turns true once the ball is given; the tests of the cancelled video and the
    // full board check that it stays false otherwise.
    EXPECT_TRUE(Factory()->HeroLevel2RewardKey(2).Val());
    EXPECT_EQ(Art(2).mCountTxt->GetText(), "2");
    EXPECT_FALSE(Art(2).mBtnReward->Interactable());
    EXPECT_FALSE(Ui::IsShown(Art(2).mAD));
    EXPECT_EQ(ModelsIn(2), 1u);                      // refreshed, still one model
    EXPECT_TRUE(Art(1).mBtnReward->Interactable());  // other levels keep theirs

    CloseList();
    OpenList();
    EXPECT_FALSE(Art(2).mBtnReward->Interactable());
    EXPECT_FALSE(Ui::IsShown(Art(2).mAD));
    EXPECT_EQ(TapReward(2).mReason, "not interactable");
    // As long as the wait that let the first video finish, so a second one started by this tap
    // would show up in the counts.
    Step(8.0);
    EXPECT_EQ(PlatformManager::Instance()->videoCount, videos + 1);
    EXPECT_EQ(Factory()->HeroCountOfLevel(2), 2);
}

TEST_F(CancelledVideoGame, AVideoClosedEarlyGivesNoBallAndKeepsTheOffer) {
    OpenList();
    const int balls = Factory()->mHeroNum();
    const int videos = PlatformManager::Instance()->videoCount;
    ASSERT_TRUE(TapReward(1).mTaken);
    Step(8.0);
    // A video closed early still raises the count. Whether the reward was given can only be told
    // from the balls and the reward key.
    EXPECT_EQ(PlatformManager::Instance()->videoCount, videos + 1);
    EXPECT_EQ(Factory()->mHeroNum(), balls);
    EXPECT_FALSE(Factory()->HeroLevel2RewardKey(1).Val());
    EXPECT_TRUE(Art(1).mBtnReward->Interactable());
    EXPECT_TRUE(Ui::IsShown(Art(1).mAD));
}

TEST_F(WatchedVideoGame, AFullBoardAsksForNoVideoAndKeepsTheFreeBall) {
    // Summons until OnSuccessUpSummon returns false. The assertion after the loop makes sure it
    // stopped because the board is at its maximum and not for another reason.
    while (Factory()->OnSuccessUpSummon(1, false)) {
    }
    ASSERT_EQ(Factory()->mHeroNum(), Factory()->mHeroMaxNum());
    OpenList();
    const int videos = PlatformManager::Instance()->videoCount;
    // The button still takes the tap on a full board; the refusal comes from its action, before a
    // video is asked for.
    ASSERT_TRUE(TapReward(1).mTaken);
    Step(8.0);
    EXPECT_EQ(PlatformManager::Instance()->videoCount, videos);
    // The message depends on the current language, so either text will do.
    EXPECT_TRUE(log.Contains("No room for another ball") || log.Contains("没有空位放新弹珠了"));
    EXPECT_FALSE(Factory()->HeroLevel2RewardKey(1).Val());
    EXPECT_TRUE(Art(1).mBtnReward->Interactable());
}

TEST_F(BallListGame, WithoutVideosNoLevelOffersAFreeBall) {
    // The switch is static and outlives this test's game, so the destructor puts it back however
    // the test is left. It is set before the list opens, so the rows are first shown with videos
    // off.
    struct VideosOff {
        VideosOff() { DataMgr::sRewardVideosOff = true; }
        ~VideosOff() { DataMgr::sRewardVideosOff = false; }
    } videosOff;
    OpenList();
    const int videos = PlatformManager::Instance()->videoCount;
    EXPECT_FALSE(Ui::IsShown(Art(1).mAD));
    EXPECT_FALSE(Art(1).mBtnReward->Interactable());
    EXPECT_EQ(TapReward(1).mReason, "not interactable");
    Step(4.0);
    EXPECT_EQ(PlatformManager::Instance()->videoCount, videos);
}
