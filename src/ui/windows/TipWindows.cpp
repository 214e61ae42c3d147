/*
 * Shows a tip in one of four windows: a guide to another feature, a news note, a cash gift or an
 * item to sell. The shared base stores the tip and opens the window, whose OnPreOpen fills the art
 * from the tip's table row or sprite. On closing, the base hands the tip back to TipMgr, so an
 * override of OnPreClose has to call it. The gift and gold item windows also fix their reward
 * before opening, and the amount they show is the one they later pay. Art lookups happen in
 * InitCtrl, and the other methods check for missing art before using it.
 */
#include "ui/windows/TipWindows.h"

#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/modules/AchievementMgr.h"
#include "economy/modules/MissionMgr.h"
#include "economy/modules/ShopMgr.h"
#include "economy/modules/SpinMgr.h"
#include "economy/modules/TipMgr.h"
#include "economy/modules/UpgradeMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/numbers/FrameworkUtil.h"
#include "framework/timing/CoDelegator.h"
#include "ui/art/TipArt.h"
#include "ui/core/UiElements.h"
#include "ui/windows/SheetText.h"

namespace Kestrel {

namespace {

constexpr float kGiftOKDelaySecs = 2.0f;

void SetIcon(engine::Image* image, const std::string& sprite) {
    // An empty name keeps the picture the image already has.
    if (!sprite.empty()) Ui::SetSprite(image, sprite);
}

// The window that shows the feature a guide points at, with the switch of the module behind it.
struct GuideTarget {
    const char* window;
    // Held by pointer, so GuideWindowOf reads the switch as it stands at the call, not as it was
    // when the target was built.
    const FeatureSwitch* enabled;
};

// A new guide type needs its own case here; a type without one falls through to nullopt, and its
// button then just closes the note.
std::optional<GuideTarget> GuideTargetOf(TipGuideType type) {
    switch (type) {
        case TipGuideType::Research:
            return GuideTarget{"UpgradeV2Window", &UpgradeMgr::IsEnabled};
        case TipGuideType::Achievement:
            return GuideTarget{"AchievementV2Window", &AchievementMgr::IsEnabled};
        case TipGuideType::Mission:
            return GuideTarget{"MissionV2Window", &MissionMgr::IsEnabled};
        case TipGuideType::Shop:
            return GuideTarget{"ShopV2Window", &ShopMgr::IsEnabled};
        case TipGuideType::Spin:
            return GuideTarget{"SpinWindow", &SpinMgr::IsEnabled};
    }
    return std::nullopt;
}

// The window a guide's button opens, or nullptr when there is none to open: its module is switched
// off (the window would show an empty list) or the game has no such window. The button then only
// closes the note, so no tap leads nowhere.
const char* GuideWindowOf(TipGuideType type) {
    const auto target = GuideTargetOf(type);
    if (!target || !*target->enabled) return nullptr;
    // Opening goes by name, so the name is first checked against the known prefabs.
    if (!WindowMgr::Instance()->FindPrefab(target->window)) return nullptr;
    return target->window;
}

// Decides the button's label only. Achievement and Mission guides read "OK", yet OnOKClick still
// opens their window when GuideWindowOf finds one.
bool GuideGoesSomewhere(TipGuideType type) {
    const bool saysGo =
        type == TipGuideType::Research || type == TipGuideType::Shop || type == TipGuideType::Spin;
    return saysGo && GuideWindowOf(type) != nullptr;
}

}  // namespace

// The tip has to be stored before the base opens the window, because OnPreOpen reads it to fill
// the texts. The explicit base call picks the wrapper's own OpenWindow without arguments.
template <class T>
void TipWindowBase<T>::OpenWindow(std::shared_ptr<TipInfo> tip) {
    T* window = T::Instance();
    if (!window) return;
    window->CallInit();
    window->mTipInfo = std::move(tip);
    BaseWindowWrapper<T>::OpenWindow();
}

// The release runs on closing whichever button led there, so the button handlers need only call
// CloseWindow. The pointer itself stays set until the next opening replaces it.
template <class T>
void TipWindowBase<T>::OnPreClose() {
    if (mTipInfo && TipMgr::HasInstance()) TipMgr::Instance()->ReleaseTipInfo(mTipInfo);
}

// The template's bodies live in this source file, so other files can link only to the
// instantiations listed here. A new tip window needs a line of its own.
template class TipWindowBase<TipGuideWindow>;
template class TipWindowBase<TipNewsWindow>;
template class TipWindowBase<TipGiftWindow>;
template class TipWindowBase<TipGoldItemWindow>;

// --- Guide ---

void TipGuideWindow::InitCtrl() {
    mTipGuideArtWin = gameObject()->GetComponent<TipGuideArtWin>();
    if (!mTipGuideArtWin) engine::Log::Error("TipGuideWindow template has no TipGuideArtWin");
}

void TipGuideWindow::Refresh() {
    const RefTipGuide* row = mTipInfo ? mTipInfo->Guide() : nullptr;
    if (!mTipGuideArtWin || !row) return;
    SetSheetText(mTipGuideArtWin->txtDesc, row->Desc);
    // A guide without an icon turns into an empty name, which SetIcon ignores.
    SetIcon(mTipGuideArtWin->imgIcon, row->TitleIcon().value_or(""));
    SetSheetText(mTipGuideArtWin->txtBtn, GuideGoesSomewhere(row->TipGuideType) ? "GO" : "OK");
}

void TipGuideWindow::InitMsg() {
    if (!mTipGuideArtWin) return;
    Ui::OnClick(mTipGuideArtWin->btnClose, this, &TipGuideWindow::OnCloseClick);
    Ui::OnClick(mTipGuideArtWin->btnOK, this, &TipGuideWindow::OnOKClick);
}

void TipGuideWindow::ClearMsg() {
    if (!mTipGuideArtWin) return;
    Ui::OffClick(mTipGuideArtWin->btnClose, this, &TipGuideWindow::OnCloseClick);
    Ui::OffClick(mTipGuideArtWin->btnOK, this, &TipGuideWindow::OnOKClick);
}

void TipGuideWindow::OnOKClick() {
    // The target is looked up again at the tap, since a module may have been switched off after
    // Refresh chose the label. With no target the tap only closes the note.
    const RefTipGuide* row = mTipInfo ? mTipInfo->Guide() : nullptr;
    if (const char* target = row ? GuideWindowOf(row->TipGuideType) : nullptr)
        WindowMgr::Instance()->OpenWindow(target);
    CloseWindow();
}

void TipGuideWindow::OnCloseClick() {
    CloseWindow();
}

// --- News ---

void TipNewsWindow::InitCtrl() {
    mTipNewsArtWin = gameObject()->GetComponent<TipNewsArtWin>();
    if (!mTipNewsArtWin) engine::Log::Error("TipNewsWindow template has no TipNewsArtWin");
}

void TipNewsWindow::Refresh() {
    const RefTipNew* row = mTipInfo ? mTipInfo->News() : nullptr;
    if (!mTipNewsArtWin || !row) return;
    SetSheetText(mTipNewsArtWin->txtNewsTitle, row->Title);
    SetSheetText(mTipNewsArtWin->txtNewsDesc, row->Desc);
}

void TipNewsWindow::InitMsg() {
    if (mTipNewsArtWin) Ui::OnClick(mTipNewsArtWin->btnOK, this, &TipNewsWindow::OnOKClick);
}

void TipNewsWindow::ClearMsg() {
    if (mTipNewsArtWin) Ui::OffClick(mTipNewsArtWin->btnOK, this, &TipNewsWindow::OnOKClick);
}

void TipNewsWindow::OnOKClick() {
    CloseWindow();
}

// --- Cash gift ---

void TipGiftWindow::OpenWindow(std::shared_ptr<TipInfo> tip) {
    if (TipGiftWindow* window = Instance()) {
        window->CallInit();
        // The plain collect is a tenth of the manager's gift reward: 5000 there gives 500 here,
        // and the video's factor of 10 brings it back to 5000. It is stored once, so a change in
        // the manager while the window is open does not alter the offer.
        window->reward = TipMgr::HasInstance() ? TipMgr::Instance()->mGiftReward() * 0.1 : 0.0;
    }
    TipWindowBase::OpenWindow(std::move(tip));
}

void TipGiftWindow::InitCtrl() {
    mTipGiftArtWin = gameObject()->GetComponent<TipGiftArtWin>();
    if (!mTipGiftArtWin) engine::Log::Error("TipGiftWindow template has no TipGiftArtWin");
}

void TipGiftWindow::OnPreOpen() {
    Refresh();
    // A delay left from an earlier opening would show the button too early in this one, so it is
    // stopped before a new one starts.
    if (coDelay) CoDelegator::StopCoroutineEx(*coDelay);
    coDelay = CoDelegator::Coroutine(ShowOKLater());
}

void TipGiftWindow::OnPreClose() {
    // Stopped so that the delay cannot show the button after the window has closed; the base call
    // then releases the tip.
    if (coDelay) CoDelegator::StopCoroutineEx(*coDelay);
    coDelay.reset();
    TipWindowBase::OnPreClose();
}

engine::Routine TipGiftWindow::ShowOKLater() {
    // The plain collect waits a moment, so the player first sees the bigger offer.
    co_await engine::WaitForSeconds(kGiftOKDelaySecs);
    // The wait is over, so the handle is dropped and OnPreClose has no finished routine to stop.
    coDelay.reset();
    if (mTipGiftArtWin) Ui::SetShown(mTipGiftArtWin->btnOK, true);
}

void TipGiftWindow::Refresh() {
    TipGiftArtWin* art = mTipGiftArtWin;
    if (!art) return;
    Util::SetText(art->txtAdMul, "x{0}", adMul);
    // Each Refresh hides the plain collect again, so a call from elsewhere must also restart
    // ShowOKLater, as OnPreOpen does, or the button stays hidden.
    Ui::SetShown(art->btnOK, false);
    if (mTipInfo) SetIcon(art->imgIcon, mTipInfo->TipSprite);
    if (const RefTipGift* row = mTipInfo ? mTipInfo->Gift() : nullptr) SetSheetText(art->txtDesc, row->Desc);
    Util::SetText(art->txtRewardCount, FrameworkUtil::ShortStr(reward));
    // The same product that Collect(adMul) pays, so label and payment agree.
    Util::SetText(art->txtADReward, FrameworkUtil::ShortStr(reward * double(adMul)));
}

void TipGiftWindow::InitMsg() {
    if (!mTipGiftArtWin) return;
    Ui::OnClick(mTipGiftArtWin->btnOK, this, &TipGiftWindow::OnOKClick);
    Ui::OnClick(mTipGiftArtWin->btnAD, this, &TipGiftWindow::OnADClick);
}

void TipGiftWindow::ClearMsg() {
    if (!mTipGiftArtWin) return;
    Ui::OffClick(mTipGiftArtWin->btnOK, this, &TipGiftWindow::OnOKClick);
    Ui::OffClick(mTipGiftArtWin->btnAD, this, &TipGiftWindow::OnADClick);
}

void TipGiftWindow::OnOKClick() {
    Collect(1.0f);
}

void TipGiftWindow::OnADClick() {
    // Nothing is paid at the tap itself: Collect runs from the callback, possibly much later.
    DataMgr::Instance()->ShowRewardAD(CommonAdType::CommonAD_Gift, [this] { Collect(adMul); });
}

void TipGiftWindow::Collect(float multiple) {
    // Once only: a video that answers after the window was closed another way pays nothing more.
    if (!hasOpen) return;
    // Both choices let the coins fly from the video button, with the window's object passed as the
    // second choice. The position is read before the window closes.
    const glm::vec3 from = Ui::PositionOr(mTipGiftArtWin ? mTipGiftArtWin->btnAD : nullptr, gameObject());
    EventManager::Broadcast(LGCoinFly(CurrencyType::Cash, from, 10));
    CoinMgr::Instance()->AddCoin(reward * double(multiple));
    CloseWindow();
}

// --- Gold item ---

void TipGoldItemWindow::OpenWindow(std::shared_ptr<TipInfo> tip) {
    if (TipGoldItemWindow* window = Instance()) {
        window->CallInit();
        // Unlike the cash gift, this takes the whole reward: 5000 in the manager sells for 5000.
        window->reward = TipMgr::HasInstance() ? TipMgr::Instance()->mGiftReward() : 0.0;
    }
    TipWindowBase::OpenWindow(std::move(tip));
}

void TipGoldItemWindow::InitCtrl() {
    mTipGoldItemArtWin = gameObject()->GetComponent<TipGoldItemArtWin>();
    if (!mTipGoldItemArtWin) engine::Log::Error("TipGoldItemWindow template has no TipGoldItemArtWin");
}

void TipGoldItemWindow::Refresh() {
    if (!mTipGoldItemArtWin) return;
    if (mTipInfo) SetIcon(mTipGoldItemArtWin->imgIcon, mTipInfo->TipSprite);
    Util::SetText(mTipGoldItemArtWin->txtCount, FrameworkUtil::ShortStr(reward));
}

void TipGoldItemWindow::InitMsg() {
    if (mTipGoldItemArtWin) Ui::OnClick(mTipGoldItemArtWin->btnSell, this, &TipGoldItemWindow::OnSellClick);
}

void TipGoldItemWindow::ClearMsg() {
    if (mTipGoldItemArtWin) Ui::OffClick(mTipGoldItemArtWin->btnSell, this, &TipGoldItemWindow::OnSellClick);
}

void TipGoldItemWindow::OnSellClick() {
    EventManager::Broadcast(LGCoinFly(CurrencyType::Cash, gameObject()->transform().Position(), 10));
    // The cash is added and the window closed before the ad is requested, so the payment does not
    // depend on the ad.
    CoinMgr::Instance()->AddCoin(reward);
    CloseWindow();
    DataMgr::Instance()->ShowIntertitialAd();
}

}  // namespace Kestrel
