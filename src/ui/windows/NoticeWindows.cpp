/*
 * Runs the game's single-purpose popups: the locked world, the new ball level, the rating request,
 * the offline income, the ad hint and the loading screen. Popups that need values have a static
 * OpenWindow which initialises the instance, fills in texts and fields, and then calls the
 * inherited OpenWindow to show it. InitCtrl looks up the template's art record, and InitMsg and
 * ClearMsg add and remove the same listeners as a pair. The two windows that pay income add the
 * coins inside an EarnLedger scope and then broadcast the flying coins.
 */
#include "ui/windows/NoticeWindows.h"

#include "economy/adtrigger/AdTriggerMgr.h"
#include "economy/coin/CoinMgr.h"
#include "economy/coin/EarnLedger.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/report/RateMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/events/Send.h"
#include "framework/numbers/FrameworkUtil.h"
#include "framework/scene/UtilScene.h"
#include "localization/I18N.h"
#include "localization/I18NText.h"
#include "ui/art/WindowArt.h"
#include "ui/core/UiElements.h"
#include "ui/windows/ModelShowView.h"
#include "ui/windows/MsgTipWindow.h"

namespace Kestrel {

// --- New world ---

void NewWorldWindow::OpenWindow(double unlockCost) {
    // CallInit comes before the texts because they are written through the art record that
    // InitCtrl looks up. With no instance the filling is skipped and only the plain open is
    // requested.
    if (NewWorldWindow* window = Instance()) {
        window->CallInit();
        const std::string cost = FrameworkUtil::ShortStr(unlockCost);
        if (window->mNewWorldArtWin) Util::SetText(window->mNewWorldArtWin->mTextCost, cost);
        // The description names the price too, in the player's language.
        if (auto* desc = Util::GetChildControl<I18NText>(window->gameObject(), "Panel/Desc"))
            desc->SetKey(desc->_key, {cost});
    }
    OpenWindow();
}

void NewWorldWindow::InitCtrl() {
    mNewWorldArtWin = gameObject()->GetComponent<NewWorldArtWin>();
    if (!mNewWorldArtWin) engine::Log::Error("NewWorldWindow template has no NewWorldArtWin");
}

void NewWorldWindow::OnPreOpen() {
    RefreshBtn();
}

// Asks the factory manager afresh each time instead of comparing with the price shown. It runs
// before opening and on each coin change, so the button becomes usable while the window is open,
// as soon as the unlock is possible.
void NewWorldWindow::RefreshBtn() {
    if (mNewWorldArtWin)
        Ui::SetInteractable(mNewWorldArtWin->mBtnEnter, FactoryMgr::Instance()->mCanUnlock());
}

void NewWorldWindow::InitMsg() {
    EventManager::AddListener<LGCoinOptChange>(this, &NewWorldWindow::OnCoinChange);
    if (mNewWorldArtWin) Ui::OnClick(mNewWorldArtWin->mBtnEnter, this, &NewWorldWindow::OnEnterClick);
}

void NewWorldWindow::ClearMsg() {
    EventManager::RemoveListener<LGCoinOptChange>(this, &NewWorldWindow::OnCoinChange);
    if (mNewWorldArtWin) Ui::OffClick(mNewWorldArtWin->mBtnEnter, this, &NewWorldWindow::OnEnterClick);
}

void NewWorldWindow::OnEnterClick() {
    // The unlock moves the board on; the board then closes this window.
    FactoryMgr::Instance()->UnlockCurWorld();
}

// --- New level ---

void NewFloorWindow::OpenWindow(int32_t level, const std::string& path, double unitPrice, bool showAD) {
    // The old count is read while the new record is being built, so it goes up by one although the
    // whole record is replaced. This happens before the instance check, so a request with no
    // window to show it is counted as well.
    sLastRequest = {sLastRequest.count + 1, level, path, unitPrice, showAD};
    engine::Log::Info("NewFloorWindow level {} model {}", level, path);
    NewFloorWindow* window = Instance();
    if (!window) return;
    window->CallInit();
    window->mShowAD = showAD;
    window->mHeroLV = level;
    window->mModelPath = path;
    window->mUnitPrice = unitPrice;
    if (window->mNewFloorArtWin)
        Util::SetText(window->mNewFloorArtWin->mPrice, "+" + FrameworkUtil::ShortStr(unitPrice));
    if (window->mModelShowView) {
        // The order matters: SetData leaves the slot neither selected nor final, so the final
        // choice, which makes the model turn, has to be set after it.
        window->mModelShowView->SetData(path, 0);
        window->mModelShowView->SetmIsFinalSelected(true);
    }
    OpenWindow();
}

// Constructor and destructor are defined here because the header only forward-declares
// ModelShowView, and the unique_ptr needs the full type to destroy it.
NewFloorWindow::NewFloorWindow() = default;
NewFloorWindow::~NewFloorWindow() = default;

void NewFloorWindow::InitCtrl() {
    mNewFloorArtWin = gameObject()->GetComponent<NewFloorArtWin>();
    if (!mNewFloorArtWin) {
        engine::Log::Error("NewFloorWindow template has no NewFloorArtWin");
        return;
    }
    if (mNewFloorArtWin->mModelShowView)
        mModelShowView = std::make_unique<ModelShowView>(mNewFloorArtWin->mModelShowView);
    Ui::OnClick(mNewFloorArtWin->btnMore, this, &NewFloorWindow::OnMore);
}

void NewFloorWindow::InitMsg() {
    if (mNewFloorArtWin) Ui::OnClick(mNewFloorArtWin->btnOK, this, &NewFloorWindow::OnOKClick);
}

void NewFloorWindow::ClearMsg() {
    if (mNewFloorArtWin) Ui::OffClick(mNewFloorArtWin->btnOK, this, &NewFloorWindow::OnOKClick);
}

// The interstitial depends on the flag given by whoever opened the notice. ClearData returns the
// model to its pool and stops the turning before the window closes.
void NewFloorWindow::OnOKClick() {
    if (mShowAD) DataMgr::Instance()->ShowIntertitialAd();
    if (mModelShowView) mModelShowView->ClearData();
    CloseWindow();
}

void NewFloorWindow::OnMore() {
    if (mModelShowView) mModelShowView->ClearData();
    if (hasOpen) CloseWindow();
    // Copied to a local and captured by value, so the reward goes to the level this notice was
    // about even if another notice overwrites mHeroLV before the callback runs.
    const int32_t level = mHeroLV;
    DataMgr::Instance()->ShowRewardAD(CommonAdType::CommonAD_MoreBall,
                                      [level] { EventManager::Broadcast(UIEventHeroSelected(level, 0)); });
}

// --- Rating ---

void RateWindow::InitCtrl() {
    mRateArtWin = gameObject()->GetComponent<RateArtWin>();
    if (!mRateArtWin) engine::Log::Error("RateWindow template has no RateArtWin");
}

void RateWindow::InitMsg() {
    if (!mRateArtWin) return;
    Ui::OnClick(mRateArtWin->btnYes, this, &RateWindow::OnYesClick);
    Ui::OnClick(mRateArtWin->btnNo, this, &RateWindow::OnNoClick);
}

void RateWindow::ClearMsg() {
    if (!mRateArtWin) return;
    Ui::OffClick(mRateArtWin->btnYes, this, &RateWindow::OnYesClick);
    Ui::OffClick(mRateArtWin->btnNo, this, &RateWindow::OnNoClick);
}

// The window closes whether or not there is a rating manager to ask.
void RateWindow::OnYesClick() {
    if (RateMgr::HasInstance()) RateMgr::Instance()->ShowRate();
    CloseWindow();
}

void RateWindow::OnNoClick() {
    CloseWindow();
}

// --- Offline income ---

void OfflineWindow::OpenWindow(int64_t seconds) {
    OfflineWindow* window = Instance();
    if (!window) return;
    window->CallInit();
    // Income per second times the seconds away: 20 per second over 3600 seconds gives 72000. This
    // is the single amount; Collect multiplies it.
    window->reward = FactoryMgr::Instance()->IncomeBasePerSec() * double(seconds);
    // With no income or no time away there is nothing to offer, so the window stays closed.
    if (window->reward <= 0.0) return;
    if (OfflineArtWin* art = window->mOfflineArtWin) {
        Util::SetText(art->txtCount, FrameworkUtil::ShortStr(window->reward));
        Util::SetText(art->txtCost, std::to_string(art->diamondCost));
    }
    OpenWindow();
}

void OfflineWindow::InitCtrl() {
    mOfflineArtWin = gameObject()->GetComponent<OfflineArtWin>();
    if (!mOfflineArtWin) {
        engine::Log::Error("OfflineWindow template has no OfflineArtWin");
        return;
    }
    // Each way to collect has its own switch: the diamond button needs diamonds enabled, and the
    // video button goes when reward videos are off. The close button depends on neither.
    Ui::SetShown(mOfflineArtWin->btnDiamond, DataMgr::Instance()->mEnableDiamond);
    Ui::SetShown(mOfflineArtWin->btnAD, !DataMgr::sRewardVideosOff);
    Ui::OnClick(mOfflineArtWin->btnAD, this, &OfflineWindow::OnADClick);
    Ui::OnClick(mOfflineArtWin->btnDiamond, this, &OfflineWindow::OnDiamondClick);
}

void OfflineWindow::InitMsg() {
    if (mOfflineArtWin) Ui::OnClick(mOfflineArtWin->btnClose, this, &OfflineWindow::OnCloseClick);
}

void OfflineWindow::ClearMsg() {
    if (mOfflineArtWin) Ui::OffClick(mOfflineArtWin->btnClose, this, &OfflineWindow::OnCloseClick);
}

// The payout sits in the callback, so it waits for ShowRewardAD to run it; the click itself adds
// no coins.
void OfflineWindow::OnADClick() {
    DataMgr::Instance()->ShowRewardAD(CommonAdType::CommonAD_Offline, [this] { SuccessAD(); });
}

void OfflineWindow::SuccessAD() {
    Collect(2);
    // The callback may come well after the click, so the window is closed only if it is still
    // open.
    if (hasOpen) CloseWindow();
}

void OfflineWindow::OnDiamondClick() {
    // Uses the same art field as the price text, so the charge matches what is shown; 50 applies
    // only when there is no art record.
    const int32_t cost = mOfflineArtWin ? mOfflineArtWin->diamondCost : 50;
    // Holding exactly the cost is enough. The diamonds are taken before the coins are paid, and a
    // player who is short gets a notice while the window stays open for the other choices.
    if (DataMgr::Instance()->mDiamond() >= double(cost)) {
        DataMgr::Instance()->AddDiamond(-double(cost));
        Collect(3);
        CloseWindow();
        return;
    }
    MsgTipWindow::ShowTip(I18N::Instance()->getValue("Not much diamonds"));
}

// Pays the stored reward times the given factor: with a reward of 72000, the video's 2 adds 144000
// and the diamonds' 3 adds 216000. The scope must be alive during AddCoin, so it is opened first;
// both ways of collecting are booked as VideoReward.
void OfflineWindow::Collect(int multiple) {
    EarnLedger::Scope video(EarnSource::VideoReward);
    CoinMgr::Instance()->AddCoin(reward * double(multiple));
    EventManager::Broadcast(LGCoinFly(CurrencyType::Cash, gameObject()->transform().Position(), 20));
}

// Declining pays nothing here; it closes the window first and then asks for an interstitial.
void OfflineWindow::OnCloseClick() {
    CloseWindow();
    DataMgr::Instance()->ShowIntertitialAd();
}

// --- Ad hint ---

void AdHintWindow::InitCtrl() {
    mAdHintArtWin = gameObject()->GetComponent<AdHintArtWin>();
    if (!mAdHintArtWin) engine::Log::Error("AdHintWindow template has no AdHintArtWin");
}

void AdHintWindow::OnPreOpen() {
    // Worked out once on opening and kept, so the claim pays the amount on display even if the
    // income changes meanwhile: 25 per second gives 250.
    mRewardVal = FactoryMgr::Instance()->IncomeBasePerSec() * 10.0;
    if (mAdHintArtWin) Util::SetText(mAdHintArtWin->mTxtReward, FrameworkUtil::ShortStr(mRewardVal));
}

void AdHintWindow::InitMsg() {
    if (mAdHintArtWin) Ui::OnClick(mAdHintArtWin->mBtnClaim, this, &AdHintWindow::OnClaim);
}

void AdHintWindow::ClearMsg() {
    if (mAdHintArtWin) Ui::OffClick(mAdHintArtWin->mBtnClaim, this, &AdHintWindow::OnClaim);
}

void AdHintWindow::OnClaim() {
    CloseWindow();
    DataMgr::Instance()->ShowIntertitialAd();
    // The reward does not wait on the interstitial: it is paid whether or not one could be shown.
    EarnLedger::Scope gift(EarnSource::AdGift);
    CoinMgr::Instance()->AddCoin(mRewardVal);
    const glm::vec3 from = Ui::PositionOr(mAdHintArtWin ? mAdHintArtWin->mBtnClaim : nullptr, gameObject());
    EventManager::Broadcast(LGCoinFly(CurrencyType::Cash, from, 10));
    // Lowered last, after closing and paying, to tell the trigger manager that the hint is no
    // longer showing.
    if (AdTriggerMgr::HasInstance()) AdTriggerMgr::Instance()->SetmIsAdWinShow(false);
}

// --- Loading ---

namespace {
void OnLoadingProgress(SendArgs) {}  // the progress is not shown: the loading screen is static
}  // namespace

void LoadingWindow::InitMsg() {
    Send::RegisterMsg(SendType::LoadingProgress, BroadcastCallBack(&OnLoadingProgress));
    // Applied while the loading window hooks up its messages, so the language is set from the
    // first window on.
    I18N::Instance()->ApplyStartupLanguage();
}

void LoadingWindow::ClearMsg() {
    // Names the same message type and function as InitMsg, so that the two calls refer to one
    // registration.
    Send::UnregisterMsg(SendType::LoadingProgress, BroadcastCallBack(&OnLoadingProgress));
}

}  // namespace Kestrel
