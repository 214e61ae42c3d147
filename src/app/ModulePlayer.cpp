/*
 * Takes one turn per Act call and lets the topmost open window choose the handler: the research
 * list, the mission list, the wheel, a guide's confirmation, or the guide buttons on the main
 * screen. Each turn looks afresh at what the windows and managers hold; only the wait for a spin,
 * mSpinsBefore with mSpinWaitTurns, steers later turns. Throughout, the result of
 * GameScriptTaps::Tap tests true when the tap did nothing, so the handlers return its negation as
 * "the turn is used up".
 */
#include "app/ModulePlayer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/script/ScriptTaps.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/modules/MissionMgr.h"
#include "economy/modules/SpinMgr.h"
#include "economy/modules/TipMgr.h"
#include "economy/modules/UpgradeMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "framework/util/EnumNames.h"
#include "ui/art/MissionArt.h"
#include "ui/art/SpinShopArt.h"
#include "ui/art/UpgradeArt.h"
#include "ui/buttons/TipBtnView.h"
#include "ui/core/UiElements.h"
#include "ui/core/WindowMgr.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MissionV2Window.h"
#include "ui/windows/SpinWindow.h"
#include "ui/windows/TipTray.h"
#include "ui/windows/UpgradeV2Window.h"

namespace kestrel {

namespace {

using Kestrel::UpgradeInfo;

const std::string& TopWindow() {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string none;
    const auto& open = Kestrel::WindowMgr::Instance()->mOpenWinNames;
    return open.empty() ? none : open.back();
}

// The cheapest upgrade of the list that can be bought now and passes `worth`, or nullptr.
template <class Worth>
std::shared_ptr<UpgradeInfo> Cheapest(const Kestrel::UpgradeMgr::InfoList& list, Worth worth) {
    // The strict comparison keeps the earlier of two equally cheap rows, so the choice stays the
    // same from turn to turn while nothing changes. InUpgradeList relies on that after scrolling
    // to a row it means to buy next turn.
    std::shared_ptr<UpgradeInfo> best;
    for (const auto& info : list)
        if (info->CanUpgrade().mSuccess && worth(*info) && (!best || info->UpCost() < best->UpCost()))
            best = info;
    return best;
}

// The research list's rows of a tab, as the list shows them (read without the list's log line).
Kestrel::UpgradeMgr::InfoList TabRows(Kestrel::UpgradeType type) {
    Kestrel::UpgradeMgr::InfoList rows;
    if (!Kestrel::UpgradeMgr::HasInstance()) return rows;
    const int32_t facID = Kestrel::FactoryMgr::Instance()->CurFacID();
    for (const auto& info : Kestrel::UpgradeMgr::Instance()->AllInfos()) {
        // Epic rows count for every factory; rows of another type must belong to the current one.
        const Kestrel::RefUpgrade& row = *info->mRefUpgrade;
        if (row.UpgradeType == type && (type == Kestrel::UpgradeType::Epic || row.FactoryID == facID))
            rows.push_back(info);
    }
    return rows;
}

std::shared_ptr<UpgradeInfo> CommonWorthBuying() {
    // The limit is strict: with 1000 cash an upgrade at 99 qualifies and one at 100 does not.
    const double cash = Kestrel::CoinMgr::Instance()->mCoin();
    return Cheapest(TabRows(Kestrel::UpgradeType::Common),
                    [cash](const UpgradeInfo& info) { return info.UpCost() < cash / 10.0; });
}

std::shared_ptr<UpgradeInfo> EpicAffordable() {
    // No price test is needed here, because Cheapest has already dropped the rows whose CanUpgrade
    // fails.
    return Cheapest(TabRows(Kestrel::UpgradeType::Epic), [](const UpgradeInfo&) { return true; });
}

bool AnyMissionToClaim() {
    if (!Kestrel::MissionMgr::HasInstance()) return false;
    // InMissionList applies the same two tests to its rows, so a guide judged worth following
    // leads to something it will claim.
    for (const auto& info : Kestrel::MissionMgr::Instance()->mCurMissionList)
        if (info->mMissionType() != Kestrel::MissionType::Null && info->CanComplete().mSuccess) return true;
    return false;
}

// Whether the list a guide leads to has something for the player now.
bool WorthFollowing(Kestrel::TipGuideType type) {
    switch (type) {
        case Kestrel::TipGuideType::Research:
            return Kestrel::UpgradeMgr::HasInstance() && (CommonWorthBuying() || EpicAffordable());
        case Kestrel::TipGuideType::Mission:
            return AnyMissionToClaim();
        // Spin guides end up here too; TapGuideOffer checks them with SpinWanted, which needs the
        // player's own VideoDue.
        default:
            return true;
    }
}

// The module windows this player has no business in: it leaves them at once.
constexpr const char* kOtherModuleWindows[] = {"AchievementV2Window", "AchievementCompleteWindow",
                                               "ShopV2Window"};

}  // namespace

bool ModulePlayer::Act(GameScriptTaps& taps) {
    const std::string& top = TopWindow();
    if (top == "UpgradeV2Window") return InUpgradeList(taps);
    if (top == "MissionV2Window") return InMissionList(taps);
    if (top == "SpinWindow") return InSpinWindow(taps);
    // The guide is counted here, at its confirmation, and not when TapGuideOffer taps the button.
    // A refused tap counts nothing and leaves the turn to the caller.
    if (top == "TipGuideWindow") {
        if (taps.Tap("TipGuideWindow.btnOK")) return false;
        ++mGuidesFollowed;
        return true;
    }
    for (const char* other : kOtherModuleWindows)
        if (top == other) {
            // When the close button refuses the tap, the window is closed through WindowMgr
            // instead, so it cannot hold the player up. The turn is used either way.
            if (taps.Tap(top + ".btnClose")) Kestrel::WindowMgr::Instance()->CloseWindow(top);
            return true;
        }
    // Guide buttons are tried only with one of these three on top; under any other window the turn
    // goes back to the caller.
    if (top != "MainWindow" && top != "FlyWrapperWindow" && top != "CoinWindow") return false;
    return TapGuideOffer(taps);
}

bool ModulePlayer::TapGuideOffer(GameScriptTaps& taps) {
    if (!Kestrel::TipMgr::IsEnabled || !Kestrel::MainWindow::Instance()) return false;
    Kestrel::TipTray* tray = Kestrel::MainWindow::Instance()->mTipTray.get();
    if (!tray) return false;
    // A guide stays offered until tapped: the player keeps one for later while its list has nothing
    // to do, and follows it once it has; a second guide on offer makes it follow the first anyway, so
    // new guides keep coming, except that a research guide gives way to any other: it is kept until
    // the cash has grown enough for a research.
    std::vector<size_t> guides;
    // Collects slot indices rather than slots, because the index is also part of the button's name
    // in the tap below.
    for (size_t i = 0; i < tray->mSlots.size(); ++i) {
        const auto& slot = tray->mSlots[i];
        if (slot->IsShown() && slot->mTipInfo && slot->mTipInfo->Guide()) guides.push_back(i);
    }
    // Pass 0 takes only guides whose list has something to do; pass 1 takes one regardless,
    // provided at least two are on offer. With an idle Research guide in slot 0 and an idle
    // Mission guide in slot 2, pass 0 skips both, then pass 1 passes over slot 0 and taps slot 2.
    for (size_t pass = 0; pass < 2; ++pass)
        for (size_t i : guides) {
            const Kestrel::RefTipGuide* guide = tray->mSlots[i]->mTipInfo->Guide();
            if (pass == 0 && !WorthFollowing(guide->TipGuideType)) continue;
            if (pass == 0 && guide->TipGuideType == Kestrel::TipGuideType::Spin && !SpinWanted()) continue;
            if (pass == 1 && guides.size() < 2) return false;
            // The last guide is exempt, so when research guides are all there is, the last of them
            // is still followed.
            if (pass == 1 && guide->TipGuideType == Kestrel::TipGuideType::Research && i != guides.back())
                continue;
            // A refused tap moves on to the next guide instead of ending the turn.
            if (taps.Tap("MainWindow/Tips/Tip" + std::to_string(i) + "/btnTip")) continue;
            engine::Log::Info("autoplay: follows the {} guide", EnumToString(guide->TipGuideType));
            return true;
        }
    return false;
}

bool ModulePlayer::InUpgradeList(GameScriptTaps& taps) {
    Kestrel::UpgradeV2Window* window = Kestrel::UpgradeV2Window::Instance();
    // Without its list adapter there is nothing to read or buy, so closing is all that is tried.
    if (!window || !window->mUpgradeListAdapter || !Kestrel::UpgradeMgr::HasInstance())
        return !taps.Tap("UpgradeV2Window.btnClose");
    const bool onCommon = window->mUpgradeType == Kestrel::UpgradeType::Common;
    const std::shared_ptr<UpgradeInfo> want = onCommon ? CommonWorthBuying() : EpicAffordable();
    if (want) {
        // Only rows on screen have a holder to tap. The match is by shared pointer, so it finds
        // the very upgrade picked above and not one that looks like it.
        for (Kestrel::UpgradeListItemVH* row : window->mUpgradeListAdapter->VisibleHolders())
            if (row->upgradeInfo == want && row->mItemView) {
                // A refused tap leaves the loop and falls through to the scrolling below.
                if (!TapElement(Kestrel::Ui::ObjectOf(row->mItemView->btnUpgrade), "a research row")) break;
                ++(onCommon ? mCommonUpgrades : mEpicUpgrades);
                engine::Log::Info("autoplay: bought research {} to level {}", want->mRefUpgrade->Index,
                                  want->Level());
                return true;
            }
        // Not on screen: bring it into view for the next turn.
        if (Kestrel::ScrollRectEx* list = window->mUpgradeListAdapter->List())
            for (size_t i = 0; i < window->mUpgradeListAdapter->Data()->Count(); ++i)
                if (window->mUpgradeListAdapter->Data()->mItems[i].mData == want) {
                    // Scrolling uses up this turn; the next one picks the upgrade again and looks
                    // for its row among the visible holders.
                    list->ScrollIndexToBegin(int(i), {}, true);
                    return true;
                }
    }
    // Nothing more here: the other tab when it has something to buy, else done.
    if (onCommon ? EpicAffordable() != nullptr : CommonWorthBuying() != nullptr)
        return !taps.Tap(onCommon ? "UpgradeV2Window.btnEpic" : "UpgradeV2Window.btnCommon");
    return !taps.Tap("UpgradeV2Window.btnClose");
}

bool ModulePlayer::InMissionList(GameScriptTaps& taps) {
    Kestrel::MissionV2Window* window = Kestrel::MissionV2Window::Instance();
    if (!window || !window->mMissionListAdapter) return !taps.Tap("MissionV2Window.btnClose");
    for (Kestrel::MissionListItemVH* row : window->mMissionListAdapter->VisibleHolders()) {
        // This test comes before any other on the row, so a sliding row stops the search before
        // later rows are tapped.
        if (row->IsSliding()) return true;  // a claim is still on its way out: wait for the list
        if (!row->missionInfo || !row->mMissionItemArtView || !row->mMissionItemArtView->btnComplete)
            continue;
        if (row->missionInfo->mMissionType() == Kestrel::MissionType::Null) continue;
        if (!row->missionInfo->CanComplete().mSuccess) continue;
        // A refused tap only passes over this row; the window is closed once no row could be
        // claimed.
        if (!TapElement(Kestrel::Ui::ObjectOf(row->mMissionItemArtView->btnComplete->btnMain),
                        "a mission claim"))
            continue;
        ++mMissionsClaimed;
        engine::Log::Info("autoplay: claims mission slot {}", row->missionInfo->MissionIndex);
        return true;
    }
    return !taps.Tap("MissionV2Window.btnClose");
}

bool ModulePlayer::TapElement(engine::GameObject* element, const char* what) {
    engine::UiSystem* ui = engine::UiSystem::Current();
    // A missing UI or element counts as a tap that did nothing, so callers may pass what they
    // found unchecked.
    if (!ui || !element) return false;
    const engine::UiTapResult result = ui->Tap(element);
    if (!result.mTaken) engine::Log::Debug("autoplay: tap on {} did nothing: {}", what, result.mReason);
    return result.mTaken;
}

bool ModulePlayer::SpinWanted() const {
    // VideoDue is tested before the call because calling an empty std::function throws.
    return Kestrel::SpinMgr::HasInstance() && VideoDue && VideoDue();
}

bool ModulePlayer::InSpinWindow(GameScriptTaps& taps) {
    Kestrel::SpinWindow* window = Kestrel::SpinWindow::Instance();
    // A set mSpinsBefore means a spin is under way. No new one starts until it is paid or given
    // up.
    if (window && mSpinsBefore) {
        // The spin's video, then the wheel: the player watches until the prize is paid.
        const bool paid = Kestrel::SpinWindow::sSpinCount > *mSpinsBefore;
        // The countdown runs only in turns when the wheel is not spinning, because IsSpinning is
        // asked first. From 120, the first 119 such turns wait and the next one reaches 0 and
        // gives up.
        if (!paid && (window->IsSpinning() || --mSpinWaitTurns > 0)) return true;
        if (paid) ++mSpins;
        // Paid or given up, the same turn goes on to the close button below.
        mSpinsBefore.reset();
    } else if (window && !window->IsSpinning() && SpinWanted() && window->mSpinArtWin &&
               Kestrel::Ui::IsInteractable(window->mSpinArtWin->btnSpin)) {
        // Read before the tap, so a prize paid during the tap itself would still raise the count
        // above it.
        const int64_t before = Kestrel::SpinWindow::sSpinCount;
        if (!taps.Tap("SpinWindow.btnSpin")) {
            mSpinsBefore = before;
            mSpinWaitTurns = kSpinWaitTurns;
            // The budget is charged as soon as the tap acts, even if the wait later ends without a
            // prize.
            if (OnVideoSpent) OnVideoSpent();
            engine::Log::Info("autoplay: spins the wheel");
            return true;
        }
    }
    return !taps.Tap("SpinWindow.btnClose");
}

}  // namespace kestrel
