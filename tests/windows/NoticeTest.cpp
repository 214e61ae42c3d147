/*
 * Opens the game's notices and offers, steps through their timing and checks what they pay. The
 * tip tests follow one window through its showing and closing phases. The offline and cash-offer
 * tests compare the coin balance before and after a tap, with a tolerance for what the board earns
 * meanwhile. The last test takes a locked factory from an unaffordable price to its unlock.
 */
#include <gtest/gtest.h>

#include "WindowsGame.h"
#include "economy/coin/CoinMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/numbers/FrameworkUtil.h"
#include "ui/art/WindowArt.h"
#include "ui/windows/FlyRewardWindow.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/NoticeWindows.h"

using namespace Kestrel;
using namespace windows_test;

namespace {
std::string TipText() {
    return MsgTipWindow::Instance()->mMsgTipArtWin->txtTitle->GetText();
}
}  // namespace

TEST_F(WindowsGame, ANoticeShowsForOneAndAHalfSecondsAndIsGoneHalfASecondLater) {
    MsgTipWindow::ShowTip("first");
    EXPECT_TRUE(IsOpen("MsgTipWindow"));
    EXPECT_EQ(TipText(), "first");
    Step(1.4);
    EXPECT_FALSE(MsgTipWindow::Instance()->IsClosing());
    MsgTipWindow::ShowTip("second");  // new text, same time
    EXPECT_EQ(TipText(), "second");
    // Now 1.6 s after the first notice. Had the second text restarted the time, just 0.2 s would
    // have passed and the window would not be closing yet.
    Step(0.2);
    EXPECT_TRUE(MsgTipWindow::Instance()->IsClosing());
    EXPECT_TRUE(IsOpen("MsgTipWindow"));
    Step(0.35);  // 1.95 s after it opened
    EXPECT_TRUE(IsOpen("MsgTipWindow"));
    Step(0.1);  // 2.05 s
    EXPECT_FALSE(IsOpen("MsgTipWindow"));
}

TEST_F(WindowsGame, TheCloseButtonOfANoticeOnlyShortensItsFirstPhase) {
    MsgTipWindow::ShowTip("tap me");
    Step(0.2);
    EXPECT_TRUE(Tap("MsgTipWindow.btnClose").mTaken);
    // Gives the window a frame to move from the shortened first phase into closing.
    Step(kFrame);
    EXPECT_TRUE(MsgTipWindow::Instance()->IsClosing());
    Tap("MsgTipWindow.btnClose");  // while closing: nothing changes
    Step(0.5);
    EXPECT_FALSE(IsOpen("MsgTipWindow"));
}

TEST_F(WindowsGame, TheOfflineVideoPaysTwiceTheOfferOnTopOfTheBase) {
    const double perSec = FactoryMgr::Instance()->IncomeBasePerSec();
    ASSERT_GT(perSec, 0.0);
    OfflineWindow::OpenWindow(200);
    ASSERT_TRUE(IsOpen("OfflineWindow"));
    // The offer is the income per second times the absence: at 3 per second, 200 s are worth 600.
    EXPECT_DOUBLE_EQ(OfflineWindow::Instance()->reward, perSec * 200);
    Step(0.4);  // the window scales in
    // Read after the window has opened, so anything paid on opening stays out of the difference.
    const double before = CoinMgr::Instance()->mCoin();
    const engine::UiTapResult tap = Tap("OfflineWindow.btnAD");
    EXPECT_TRUE(tap.mTaken) << tap.mReason;
    Step(1.0);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
    // At 3 per second the video must add 1200, give or take 6.
    EXPECT_NEAR(CoinMgr::Instance()->mCoin() - before, 2 * perSec * 200, perSec * 2);  // the board earns too
}

TEST_F(WindowsGame, ClosingTheOfflineWindowGrantsNothingMore) {
    OfflineWindow::OpenWindow(200);
    Step(0.4);
    const double before = CoinMgr::Instance()->mCoin();
    EXPECT_TRUE(Tap("OfflineWindow.btnClose").mTaken);
    Step(0.5);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
    // Leaves room for the board's earnings during the half second, but far too little for the 200
    // s offer to be paid again.
    EXPECT_LT(CoinMgr::Instance()->mCoin() - before, FactoryMgr::Instance()->IncomeBasePerSec() * 2);
    EXPECT_TRUE(log.Contains("ShowInterstitialAD"));
}

TEST_F(WindowsGame, WithoutIncomeTheOfflineWindowStaysClosed) {
    // A fresh factory has one ball; an absence of zero seconds is worth nothing.
    OfflineWindow::OpenWindow(0);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
}

TEST_F(WindowsGame, ACashOfferPaysTheAmountItShowed) {
    FlyRewardWindow::OpenWindow(FlyRewardType::Coin);
    ASSERT_TRUE(IsOpen("FlyRewardWindow"));
    // Read while the window is open: the payment has to match the amount on show, not one worked
    // out anew.
    const double offered = FlyRewardWindow::Instance()->reward;
    EXPECT_GT(offered, 0.0);
    const double before = CoinMgr::Instance()->mCoin();
    Step(0.4);  // the panel grows in
    EXPECT_TRUE(Tap("FlyRewardWindow.btnSumit").mTaken);
    Step(0.5);
    EXPECT_FALSE(IsOpen("FlyRewardWindow"));
    EXPECT_NEAR(CoinMgr::Instance()->mCoin() - before, offered,
                FactoryMgr::Instance()->IncomeBasePerSec() * 2);
}

TEST_F(WindowsGame, ALockedFactoryOffersItsUnlockOnceTheCashCoversIt) {
    FactoryDataMgr* data = FactoryDataMgr::Instance();
    // The test needs a further factory to move to.
    ASSERT_TRUE(data->IsShowNext());
    // With no cash the new factory is out of reach, so the window must open with its button
    // disabled.
    SetCash(0.0);
    data->NextFactor(true);
    Step(0.3);
    ASSERT_TRUE(IsOpen("NewWorldWindow"));
    NewWorldArtWin* art = NewWorldWindow::Instance()->mNewWorldArtWin;
    const double cost = data->UnlockCost(data->CurFacID());
    EXPECT_EQ(art->mTextCost->GetText(), FrameworkUtil::ShortStr(cost));
    // The description has to quote the same price as the button, formatted the same way.
    EXPECT_NE(NewWorldWindow::Instance()
                  ->gameObject()
                  ->Find("Panel/Desc")
                  ->GetComponent<engine::Text>()
                  ->GetText()
                  .find(FrameworkUtil::ShortStr(cost)),
              std::string::npos);
    EXPECT_FALSE(Tap("NewWorldWindow.mBtnEnter").mTaken);

    // Exactly the price, to check that equal cash is enough.
    SetCash(cost);
    Step(0.25);  // one coalesced cash notice
    // The open window must pick up the new cash by itself; it is not opened again.
    EXPECT_TRUE(art->mBtnEnter->Interactable());
    EXPECT_TRUE(Tap("NewWorldWindow.mBtnEnter").mTaken);
    Step(0.3);
    EXPECT_TRUE(Factory()->IsUnlock());
    EXPECT_FALSE(IsOpen("NewWorldWindow"));
}
