/*
 * Drives the upgrade window inside a running game, mostly through UI taps, and compares what the
 * rows show with the levels, cash and diamonds behind them. UpgradeGame supplies the way in, a
 * guide tip whose button leads to the window, and the lookups from a row to its art and from an
 * upgrade index to its live info. Tests run frames between changing a balance and reading a
 * button, because the rows follow the balance through notices. The row lookups go through the
 * singleton window, so it has to be open first; the tip timing test works on the managers alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "WindowsGame.h"
#include "adplatform/ScrollRectEx.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/modules/TipMgr.h"
#include "economy/modules/UpgradeMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/numbers/FrameworkUtil.h"
#include "localization/I18N.h"
#include "ui/art/TipArt.h"
#include "ui/art/UpgradeArt.h"
#include "ui/core/UiElements.h"
#include "ui/windows/TipWindows.h"
#include "ui/windows/UpgradeV2Window.h"

using namespace Kestrel;
using namespace windows_test;

namespace {

// The game with the upgrade module (and the tips that lead to it) switched on, as
// `--modules upgrade,tip` does.
class UpgradeGame : public WindowsGame {
protected:
    // Replaces the base SetUp instead of extending it, since StartWithModules calls Start itself.
    // The names must be known by then: Start hands them to the command line from which the first
    // scene is built.
    void SetUp() override { StartWithModules({"upgrade", "tip"}); }

    // Has to return void, because the ASSERT macros leave the enclosing function with a plain
    // return. The waits of 0.4 seconds (24 frames) let the tip, and then the upgrade window, come
    // up before they are read.
    void OpenFromGuide() {
        auto tip = std::make_shared<TipInfo>();
        tip->tipType = TipType::Guide;
        tip->mData = RefTipGuide::GetRef(1);  // research
        TipGuideWindow::OpenWindow(tip);
        Step(0.4);
        EXPECT_EQ(Text(TipGuideWindow::Instance()->mTipGuideArtWin->txtBtn),
                  I18N::Instance()->getValue("GO"));
        ASSERT_TRUE(Tap("TipGuideWindow.btnOK").mTaken);
        Step(0.4);
        ASSERT_TRUE(IsOpen("UpgradeV2Window"));
    }

    UpgradeV2Window* Window() { return UpgradeV2Window::Instance(); }
    // The rows on screen, top first.
    std::vector<UpgradeListItemVH*> Rows() {
        // The adapter may still hold rows whose object is hidden, so these are dropped before
        // anything is counted. Rows are then sorted by item index, so callers need not rely on the
        // order in which the adapter returns its holders.
        auto rows = Window()->mUpgradeListAdapter->VisibleHolders();
        std::erase_if(rows,
                      [](UpgradeListItemVH* row) { return !Ui::IsShown(row->mItemView->gameObject()); });
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->ItemIndex < b->ItemIndex; });
        return rows;
    }
    // `i` counts the rows on screen and equals the item index only while the list is at its top.
    // The rows are looked up anew on each call; `at` throws when fewer rows are shown.
    UpgradeItemArtView& RowArt(size_t i) { return *Rows().at(i)->mItemView; }
    // Taps an element held by pointer, for row buttons that are reached through their holder and
    // not by a target name. Layout comes first so the tap meets current positions, and the frame
    // afterwards lets the game react before the caller checks.
    engine::UiTapResult TapElement(const engine::Component* element) {
        ui.Layout();
        engine::UiTapResult result = ui.Tap(Ui::ObjectOf(element));
        app.Step(kFrame);
        return result;
    }
    // A missing text gives a readable mismatch in the test output instead of a null access.
    static std::string Text(const engine::Text* text) { return text ? text->GetText() : "<none>"; }
    // Searches by the Index of the upgrade's data row, not by position in the list. Callers use
    // the result unchecked, so they must pass an index that exists.
    std::shared_ptr<UpgradeInfo> InfoOf(int32_t index) {
        for (const auto& info : UpgradeMgr::Instance()->AllInfos())
            if (info->mRefUpgrade->Index == index) return info;
        return nullptr;
    }
};

}  // namespace

TEST_F(UpgradeGame, TheResearchGuideOpensThisFactorysUpgradesAndABuyPaysForALevel) {
    OpenFromGuide();
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);  // factory 1's own upgrades; those of every factory are epic here
    EXPECT_EQ(rows[0]->upgradeInfo->mRefUpgrade->Index, 1);
    EXPECT_EQ(Text(RowArt(0).txtLv), "LV 0");
    EXPECT_EQ(Text(RowArt(0).txtFill), "");
    // 186 up to single precision; the short form rounds up.
    EXPECT_NEAR(InfoOf(1)->UpCost(), 186.0, 1e-3);
    EXPECT_EQ(Text(RowArt(0).txtCost), FrameworkUtil::ShortStr(InfoOf(1)->UpCost()));

    SetCash(1000);
    Step(0.3);  // the coalesced cash notice refreshes the rows
    ASSERT_TRUE(Ui::IsInteractable(RowArt(0).btnUpgrade));
    // Read after the wait, so income from those 18 frames is not counted against the price. Only
    // the frame run by the tap itself lies between this and the second reading.
    const double before = Cash();
    ASSERT_TRUE(TapElement(RowArt(0).btnUpgrade).mTaken);
    EXPECT_EQ(InfoOf(1)->Level(), 1);
    EXPECT_NEAR(Cash(), before - 186.0, 5.0);  // the board earns a little meanwhile
    EXPECT_EQ(Text(RowArt(0).txtLv), "LV 1");
    EXPECT_EQ(Text(RowArt(0).txtFill), "+5%");
}

TEST_F(UpgradeGame, AnUpgradeAtItsTopLevelShowsMaxInsteadOfABuyButton) {
    // The level is set directly, at no cost, and before the window opens, so the row is first
    // filled at its top level. The huge balance rules out a lack of cash as the reason for the
    // refusal.
    InfoOf(3)->mLevel->SetVal(InfoOf(3)->mRefUpgrade->Max);
    SetCash(1e30);
    EXPECT_EQ(InfoOf(3)->CanUpgrade().mCheckStatus, CheckStatus::Fail_MAX);
    OpenFromGuide();
    EXPECT_TRUE(Ui::IsShown(RowArt(2).imgOver));
    EXPECT_FALSE(Ui::IsShown(RowArt(2).btnUpgrade));
    EXPECT_FALSE(Ui::IsShown(RowArt(2).btnFree));
    // With the same cash, a row below its top level keeps its buy button, so the maximum is judged
    // for each upgrade on its own.
    EXPECT_TRUE(Ui::IsShown(RowArt(0).btnUpgrade));
    EXPECT_FALSE(Ui::IsShown(RowArt(0).imgOver));
}

TEST_F(UpgradeGame, ShortOfCashARowOffersTheLevelForAVideo) {
    OpenFromGuide();
    SetCash(0);
    Step(0.3);
    // Row positions count from 0 and upgrade indexes from 1, so this row belongs to InfoOf(2).
    UpgradeItemArtView& row = RowArt(1);
    EXPECT_FALSE(Ui::IsInteractable(row.btnUpgrade));
    ASSERT_TRUE(Ui::IsShown(row.btnFree));
    EXPECT_EQ(Text(row.txtFreeCount), "level+1");
    ASSERT_TRUE(TapElement(row.btnFree).mTaken);
    Step(0.2);
    EXPECT_EQ(InfoOf(2)->Level(), 1);
    EXPECT_EQ(Cash() < 50.0, true);  // nothing was paid
}

TEST_F(UpgradeGame, TheEpicTabListsEveryEpicUpgradeAndDiamondsUnlockTheirButtons) {
    OpenFromGuide();
    EXPECT_FALSE(Ui::IsInteractable(Window()->mUpgradeArtWin->btnCommon));  // the tab on show
    ASSERT_TRUE(Tap("UpgradeV2Window.btnEpic").mTaken);
    EXPECT_EQ(Window()->mUpgradeType, UpgradeType::Epic);
    EXPECT_TRUE(Ui::IsInteractable(Window()->mUpgradeArtWin->btnCommon));
    EXPECT_FALSE(Ui::IsInteractable(Window()->mUpgradeArtWin->btnEpic));
    const auto epic = UpgradeMgr::Instance()->GetTypeList(UpgradeType::Epic, 1);
    // Stops the test on a short list, because epic[0] is read further down.
    ASSERT_GE(epic.size(), 5u);
    // The list holds more rows than fit: only the visible ones exist.
    EXPECT_LE(Window()->mUpgradeListAdapter->VisibleHolders().size(), epic.size());
    EXPECT_EQ(Window()->mUpgradeListAdapter->Data()->Count(), epic.size());
    // Every row, also those the tab change made, offers only what the diamonds pay for.
    DataMgr::Instance()->AddDiamond(-DataMgr::Instance()->mDiamond());
    // One frame is enough for a diamond change to reach the rows here, while the cash tests wait
    // 0.3 seconds for theirs.
    Step(kFrame);
    for (UpgradeListItemVH* row : Rows()) {
        EXPECT_FALSE(Ui::IsInteractable(row->mItemView->btnUpgrade)) << row->upgradeInfo->mRefUpgrade->Name;
        // and looks it: the button is tinted as disabled
        EXPECT_LT(row->mItemView->btnUpgrade->TargetGraphic()->Tint().a, 1.0f)
            << row->upgradeInfo->mRefUpgrade->Name;
    }

    DataMgr::Instance()->AddDiamond(-DataMgr::Instance()->mDiamond());
    Step(kFrame);
    EXPECT_FALSE(Ui::IsInteractable(RowArt(0).btnUpgrade));
    EXPECT_FALSE(Ui::IsShown(RowArt(0).btnFree));  // no video for diamonds
    DataMgr::Instance()->AddDiamond(100);
    Step(kFrame);
    ASSERT_TRUE(Ui::IsInteractable(RowArt(0).btnUpgrade));
    ASSERT_TRUE(TapElement(RowArt(0).btnUpgrade).mTaken);
    // The balance was zero before the 100 were added, and the first level costs BaseCost. An exact
    // comparison works because the board earns no diamonds during the tap, unlike cash, which
    // needs a tolerance.
    EXPECT_DOUBLE_EQ(DataMgr::Instance()->mDiamond(), 100.0 - epic[0]->mRefUpgrade->BaseCost);

    // The tab is kept across openings.
    ASSERT_TRUE(Tap("UpgradeV2Window.btnClose").mTaken);
    Step(0.4);
    // Opened directly and not through the guide tip, so the tab found below is the one the window
    // kept.
    UpgradeV2Window::OpenWindow();
    Step(0.4);
    EXPECT_EQ(Window()->mUpgradeType, UpgradeType::Epic);
    EXPECT_EQ(Rows().size(),
              std::min<size_t>(epic.size(), Window()->mUpgradeListAdapter->VisibleHolders().size()));
}

TEST_F(UpgradeGame, TheTipsReadTheGoldAndFreeCashResearch) {
    TipMgr* tips = TipMgr::Instance();
    tips->RandomGold();
    EXPECT_FLOAT_EQ(tips->mGoldCountDown.mTargetTime, 180.0f);
    auto gold = InfoOf(10);  // gold gifts come sooner: 0.1 a level
    // Ties the index to the expected kind of research: if the data rows are rearranged, the test
    // stops here and not at a puzzling sum.
    ASSERT_EQ(gold->mRefUpgrade->ProfitType, ProfitType::GoldProduct);
    gold->OnSuccessUpgrade();
    gold->OnSuccessUpgrade();
    tips->RandomGold();
    // Two levels at 0.1 give 0.2, which takes 50 * 0.2 = 10 seconds off, leaving 170.
    EXPECT_NEAR(tips->mGoldCountDown.mTargetTime, 180.0f - 50.0f * 0.2f, 1e-3);

    // A cash gift is a draw of 30 to 90 seconds of income, made larger by the free-cash research.
    const double income = FactoryMgr::Instance()->IncomeBasePerSec();
    // With zero income both bounds below would collapse to zero and prove nothing.
    ASSERT_GT(income, 0.0);
    auto gifts = InfoOf(11);
    ASSERT_EQ(gifts->mRefUpgrade->ProfitType, ProfitType::FreeCash);
    for (int i = 0; i < 5; ++i)
        gifts->OnSuccessUpgrade();  // +50 %
    // The reward is random, so the range is checked over twenty draws. With the 1.5 factor it runs
    // from 45 to 135 seconds of income. No frame runs inside the loop, so the income read above
    // stays valid.
    for (int i = 0; i < 20; ++i) {
        const double reward = tips->mGiftReward();
        EXPECT_GE(reward, income * 30 * 1.5 - 1e-6);
        EXPECT_LE(reward, income * 90 * 1.5 + 1e-6);
    }
}

TEST_F(UpgradeGame, ALongListKeepsRowsOnlyForWhatIsInViewAndRebindsThemAsItScrolls) {
    OpenFromGuide();
    UpgradeListAdapter* adapter = Window()->mUpgradeListAdapter;
    // Thirty entries: far more than the list shows.
    std::vector<UpgradeListItemVM> many;
    const auto& all = UpgradeMgr::Instance()->AllInfos();
    // The known upgrades are repeated to fill thirty entries, so one info can stand at several
    // indexes. A row is therefore checked through its ItemIndex below.
    for (int i = 0; i < 30; ++i)
        many.push_back({all[size_t(i) % all.size()]});
    adapter->ResetItems(many);
    Step(kFrame);
    ScrollRectEx* list = adapter->List();
    ASSERT_NE(list, nullptr);
    const size_t alive = list->LiveCellCount();
    EXPECT_LT(alive, 10u);
    EXPECT_EQ(adapter->VisibleHolders().size(), alive);

    list->ScrollIndexToBegin(20, {}, true);
    Step(kFrame);
    EXPECT_EQ(list->LiveCellCount(), alive);  // the same rows, filled anew
    for (UpgradeListItemVH* row : adapter->VisibleHolders()) {
        // Up to two rows ahead of the target may stay alive as a margin. A row still bound to the
        // top of the list would have a far lower index.
        EXPECT_GE(row->ItemIndex, 18);
        EXPECT_EQ(row->upgradeInfo, many[size_t(row->ItemIndex)].mData) << row->ItemIndex;
        EXPECT_EQ(Text(row->mItemView->txtLv), "LV " + std::to_string(row->upgradeInfo->Level()));
    }
}
