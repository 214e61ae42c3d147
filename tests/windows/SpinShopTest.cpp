/*
 * Plays the spin wheel and the diamond shop, two modules that are switched on at launch for these
 * tests. A spin draws its prize at the tap, turns for three seconds and pays when it stops, so the
 * tests catch the drawn index from the log and compare balances before, during and after the turn.
 * The shop tests check the rows against the income formula, then a purchase that is refused and
 * one that goes through. The board goes on earning while time is stepped, which is why cash is
 * compared with bounds and diamonds exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WindowsGame.h"
#include "economy/boost/BufferMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/modules/ShopMgr.h"
#include "economy/modules/SpinMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/numbers/FrameworkUtil.h"
#include "localization/I18N.h"
#include "ui/art/SpinShopArt.h"
#include "ui/core/UiElements.h"
#include "ui/core/WindowMgr.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/ShopV2Window.h"
#include "ui/windows/SpinWindow.h"

using namespace Kestrel;
using namespace windows_test;

namespace {

// The game launched with the spin wheel and the shop switched on, as `--modules spin,shop` does.
class SpinShopGame : public WindowsGame {
protected:
    // Takes the place of the base SetUp instead of adding to it, because the modules are chosen
    // when the game starts.
    void SetUp() override { StartWithModules({"spin", "shop"}); }

    SpinWindow* Spin() { return SpinWindow::Instance(); }
    engine::Transform& Wheel() { return Spin()->mSpinArtWin->spinParent->transform(); }
    double Diamonds() { return DataMgr::Instance()->mDiamond(); }

    // The index the wheel drew, from its log line.
    int32_t DrawnIndex() {
        // Stays -1 when no spin was logged. With several spins in the log the last one wins, since
        // the loop runs over all lines. The searched text is 10 characters long, so the number
        // starts 10 past the match, and stoi stops at the first character that is not a digit.
        int32_t index = -1;
        for (const std::string& line : log.Lines())
            if (auto at = line.find("Get Spin: "); at != std::string::npos)
                index = std::stoi(line.substr(at + 10));
        return index;
    }

    // Brings an angle into the range from -180 to 180, so values just below a full turn compare as
    // close to zero: 359.98 becomes -0.02 and 725 becomes 5.
    static float Normalized(float degrees) {
        float d = std::fmod(degrees, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        return d;
    }

    // Gives null for a row that does not exist. The vector keeps ownership, so the pointer is good
    // only as long as the row is.
    ShopItemView* Row(std::vector<std::unique_ptr<ShopItemView>>& rows, size_t i) {
        return i < rows.size() ? rows[i].get() : nullptr;
    }
};

}  // namespace

TEST_F(SpinShopGame, TheWheelShowsOnePrizePerRowAroundItsCentre) {
    ASSERT_TRUE(SpinMgr::HasInstance());
    WindowMgr::Instance()->OpenWindow("SpinWindow");
    Step(0.5);
    ASSERT_TRUE(IsOpen("SpinWindow"));
    const auto& infos = SpinMgr::Instance()->infoList;
    ASSERT_EQ(infos.size(), 6u);
    // There may be more views than prizes, so only the views that have a prize are checked.
    ASSERT_GE(Spin()->viewList.size(), infos.size());
    for (size_t i = 0; i < infos.size(); ++i) {
        const SpinView& view = Spin()->viewList[i];
        // Six prizes share the circle at 60 degrees each, so the third one, at index 2, is at
        // -120.
        EXPECT_FLOAT_EQ(view.angle, -60.0f * float(i));
        // The view points into the manager's list and holds no copy, so the list must not move its
        // elements while the window uses them.
        EXPECT_EQ(view.spinInfo, &infos[i]);
        const std::string shown = view.mSpinItemArtView->txtCount->GetText();
        // Diamonds are written as a plain number, cash in the shortened form.
        if (infos[i].refSpin->RewardType == RewardType::Diamond)
            EXPECT_EQ(shown, std::to_string(infos[i].refSpin->Value));
        else
            EXPECT_EQ(shown, FrameworkUtil::ShortStr(infos[i].GetRewardValue()));
    }
    // The first prize sits under the pointer, straight above the centre, the second to its left.
    const glm::vec2 top = Ui::AnchoredPosition(
        Spin()->viewList[0].mSpinItemArtView->gameObject()->GetComponent<engine::RectTransform>());
    const glm::vec2 next = Ui::AnchoredPosition(
        Spin()->viewList[1].mSpinItemArtView->gameObject()->GetComponent<engine::RectTransform>());
    EXPECT_NEAR(top.x, 0.0f, 0.01f);
    EXPECT_GT(top.y, 100.0f);
    EXPECT_GT(next.x, 100.0f);  // -60 degrees on the wheel turns clockwise, to the right of the top
}

TEST_F(SpinShopGame, ASpinTurnsThreeSecondsStopsOnTheDrawnPrizeAndIgnoresASecondTap) {
    WindowMgr::Instance()->OpenWindow("SpinWindow");
    Step(0.5);
    const double cashBefore = Cash();
    const double diamondsBefore = Diamonds();
    // The count is static and carries over between tests, so the later check is relative to its
    // value here.
    const int64_t spinsBefore = SpinWindow::sSpinCount;

    const engine::UiTapResult first = Tap("SpinWindow.btnSpin");
    ASSERT_TRUE(first.mTaken) << first.mReason;
    ASSERT_TRUE(Spin()->IsSpinning());
    const int32_t drawn = DrawnIndex();
    // A value of -1 would mean that the tap logged no draw.
    ASSERT_GT(drawn, 0);
    const SpinInfo* prize = SpinMgr::Instance()->GetSpinInfo(drawn);
    ASSERT_NE(prize, nullptr);

    Step(1.0);
    // Turning: the prizes move round the centre (UI rects stay upright, so they orbit).
    const glm::vec2 moved = Ui::AnchoredPosition(
        Spin()->viewList[0].mSpinItemArtView->gameObject()->GetComponent<engine::RectTransform>());
    EXPECT_GT(std::abs(moved.x), 1.0f);
    const engine::UiTapResult second = Tap("SpinWindow.btnSpin");
    EXPECT_FALSE(second.mTaken);
    Spin()->OnSpinClick(true);  // a video that ends while the wheel turns draws nothing either
    // Still one draw after the refused tap and the direct call, so neither of them replaced the
    // prize.
    EXPECT_EQ(log.Count("Get Spin: "), 1u);
    EXPECT_DOUBLE_EQ(Diamonds(), diamondsBefore);  // nothing is paid before the wheel stops

    // This brings the turn to about 2.9 seconds, just short of its end; the next 0.2 carry it to
    // about 3.1, past the stop.
    Step(1.9);
    EXPECT_TRUE(Spin()->IsSpinning());
    Step(0.2);
    ASSERT_FALSE(Spin()->IsSpinning());
    EXPECT_EQ(SpinWindow::sSpinCount, spinsBefore + 1);

    float angle = 0.0f;
    for (const SpinView& view : Spin()->viewList)
        if (view.spinInfo == prize) angle = view.angle;
    // The wheel's rotation and the prize's own angle must cancel out, apart from full turns. A
    // prize at -120 needs the wheel to stop at 120, or at 480 after one more turn.
    EXPECT_NEAR(Normalized(Wheel().LocalEulerAngles().z + angle), 0.0f, 0.05f);
    if (prize->refSpin->RewardType == RewardType::Diamond) {
        EXPECT_DOUBLE_EQ(Diamonds(), diamondsBefore + prize->refSpin->Value);
    } else {
        EXPECT_DOUBLE_EQ(Diamonds(), diamondsBefore);
        // At least the reward, because the board's own income is added during the three seconds.
        EXPECT_GE(Cash(), cashBefore + prize->GetRewardValue());
    }
    EXPECT_TRUE(Ui::IsInteractable(Spin()->mSpinArtWin->btnSpin));  // ready for the next spin
}

TEST_F(SpinShopGame, ClosingTheWindowWhileTheWheelTurnsStillPaysThePrize) {
    WindowMgr::Instance()->OpenWindow("SpinWindow");
    Step(0.5);
    const int64_t spinsBefore = SpinWindow::sSpinCount;
    ASSERT_TRUE(Tap("SpinWindow.btnSpin").mTaken);
    ASSERT_TRUE(Tap("SpinWindow.btnClose").mTaken);
    Step(0.5);
    EXPECT_FALSE(IsOpen("SpinWindow"));
    // The spin goes on although its window is closed, so its progress cannot depend on the window
    // being shown.
    EXPECT_TRUE(Spin()->IsSpinning());
    Step(3.0);
    EXPECT_FALSE(Spin()->IsSpinning());
    EXPECT_EQ(SpinWindow::sSpinCount, spinsBefore + 1);
}

TEST_F(SpinShopGame, TheShopListsBothSectionsWithTheirPricesAndAmounts) {
    ASSERT_TRUE(ShopMgr::HasInstance());
    WindowMgr::Instance()->OpenWindow("ShopV2Window");
    Step(0.5);
    ShopV2Window* shop = ShopV2Window::Instance();
    ASSERT_TRUE(IsOpen("ShopV2Window"));
    ASSERT_EQ(shop->mTimeViewList.size(), 2u);
    ASSERT_EQ(shop->mBoostViewList.size(), 2u);
    // The rows are made from these two items, which stay hidden so they do not appear as extra
    // entries.
    EXPECT_FALSE(Ui::IsShown(shop->mShopArtWin->mTimeItemPrefab));
    EXPECT_FALSE(Ui::IsShown(shop->mShopArtWin->mBoostItemPrefab));

    ShopItemArtView* hour = Row(shop->mTimeViewList, 0)->mShopItemArtView;
    EXPECT_EQ(hour->txtCost->GetText(), "10");
    // The title is an hour of base income: at 2 per second it would show the short form of 7200.
    EXPECT_EQ(hour->txtTitle->GetText(),
              FrameworkUtil::ShortStr(FactoryMgr::Instance()->IncomeBasePerSec() * 3600));
    ShopItemArtView* boost = Row(shop->mBoostViewList, 1)->mShopItemArtView;
    EXPECT_EQ(boost->txtMul->GetText(), "X2");
    EXPECT_EQ(boost->txtCost->GetText(), "50");
    EXPECT_EQ(boost->txtTitle->GetText(), I18N::Instance()->getValue("Shop_Boost_30m"));
    // Each row sits under the one before it.
    auto y = [](ShopItemArtView* art) {
        return Ui::AnchoredPosition(art->gameObject()->GetComponent<engine::RectTransform>()).y;
    };
    // Heights grow upwards, so the lower row has the smaller value.
    EXPECT_LT(y(Row(shop->mTimeViewList, 1)->mShopItemArtView), y(hour));

    // A second opening reuses the rows.
    WindowMgr::Instance()->CloseWindow("ShopV2Window");
    Step(0.5);
    WindowMgr::Instance()->OpenWindow("ShopV2Window");
    Step(0.5);
    EXPECT_EQ(shop->mTimeViewList.size(), 2u);
    // The same pointer proves that the row was kept and not built again.
    EXPECT_EQ(Row(shop->mTimeViewList, 0)->mShopItemArtView, hour);
}

TEST_F(SpinShopGame, AnItemTooDearSaysNotMuchDiamondsAndSpendsNothing) {
    // Adding the difference sets the balance to exactly 15 whatever it was: from 100 it adds -85.
    // That lies between the prices of 10 and 40, so one item can be bought and the other cannot.
    DataMgr::Instance()->AddDiamond(15.0 - Diamonds());
    WindowMgr::Instance()->OpenWindow("ShopV2Window");
    Step(0.5);
    const double cash = Cash();
    ShopV2Window* shop = ShopV2Window::Instance();
    ASSERT_TRUE(Tap("ShopV2Window/Panel/TimeItem1/button").mTaken);  // 40 diamonds
    EXPECT_EQ(MsgTipWindow::LastTip(), I18N::Instance()->getValue("Not much diamonds"));
    EXPECT_EQ(MsgTipWindow::LastTip(), "钻石不够");  // the game starts in Chinese
    EXPECT_DOUBLE_EQ(Diamonds(), 15.0);
    // A hundred seconds of income leaves ample room for what the board earned since the tap, and
    // is still far below even one hour of income.
    EXPECT_LT(Cash(), cash + FactoryMgr::Instance()->IncomeBasePerSec() * 100);

    // The cheap hour of income is affordable: ten diamonds buy it (once the notice has gone).
    Step(2.2);
    // The button is found through its view and tapped as an object, so the layout is brought up to
    // date first and a frame is stepped by hand afterwards.
    engine::GameObject* cheap = Ui::ObjectOf(Row(shop->mTimeViewList, 0)->mShopItemArtView->button);
    ui.Layout();
    ASSERT_TRUE(ui.Tap(cheap).mTaken);
    app.Step(kFrame);
    EXPECT_DOUBLE_EQ(Diamonds(), 5.0);
    EXPECT_GE(Cash(), cash + FactoryMgr::Instance()->IncomeBasePerSec() * 3600);
    EXPECT_NE(MsgTipWindow::LastTip().find("现金"), std::string::npos) << MsgTipWindow::LastTip();
}
