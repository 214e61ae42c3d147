/*
 * Counts game time and button presses and asks for an ad when either reaches its limit. The time
 * path opens a hint window, while the click path requests an interstitial directly and pays coins.
 * Both go through BeginTriggeredAd, which restarts the counters before it decides, so a skipped ad
 * also costs a full wait. The ad events registered in Init restart them as well.
 */
#include "economy/adtrigger/AdTriggerMgr.h"

#include "economy/coin/CoinMgr.h"
#include "economy/coin/EarnLedger.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/noad/NoAdMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/events/EventManager.h"
#include "ui/core/WindowMgr.h"

namespace Kestrel {

void AdTriggerMgr::Init() {
    mCurShowAdTime = 0.0f;
    EventManager::AddListener<LGRVRewardUser>(this, &AdTriggerMgr::OnRewardAD);
    EventManager::AddListener<LGInterShown>(this, &AdTriggerMgr::OnInterAD);
    IsEnabled = true;
}

void AdTriggerMgr::LogicUpdate() {
    UpdateShowAdTime();
}

void AdTriggerMgr::UpdateShowAdTime() {
    // Time adds up even while the period is 0 or below, so a later positive period can fire on its
    // next update.
    mCurShowAdTime += engine::Time::DeltaTime();
    const int32_t after = DataMgr::IsEnabled() ? DataMgr::Instance()->TriggerAdAfterSecs : 120;
    if (after <= 0) return;  // a period of 0 or below never fires
    if (mCurShowAdTime >= float(after)) {
        mCurShowAdTime = 0.0f;
        ShowAd();
    }
}

bool AdTriggerMgr::OwnsAdRemoval() {
    return NoAdMgr::HasInstance() && NoAdMgr::Instance()->IsNoAd();
}

bool AdTriggerMgr::IsIgnoreAD() const {
    return mShouldIgnoreAD && mShouldIgnoreAD();
}

bool AdTriggerMgr::BeginTriggeredAd() {
    ResetTrigger();
    engine::Log::Info("AdTriggerMgr  ShowInterstitialAD ");
    if (IsIgnoreAD()) {
        engine::Log::Info("AdTriggerMgr IgnoreAD");
        return false;
    }
    return !OwnsAdRemoval();
}

void AdTriggerMgr::ShowAd() {
    if (!BeginTriggeredAd()) return;
    // Stays true until SetmIsAdWinShow lowers it; nothing in this class does.
    _mIsAdWinShow = true;
    WindowMgr::Instance()->OpenWindow("AdHintWindow");
}

void AdTriggerMgr::IncClickCount() {
    ++mClickCount;
    const int32_t after = DataMgr::IsEnabled() ? DataMgr::Instance()->TriggerAdAfterClickCount : 20;
    if (after <= 0 || mClickCount < after) return;  // a count of 0 or below never fires
    // Cleared here because a player who owns ad removal never reaches BeginTriggeredAd on this
    // path; the time count is then left running.
    mClickCount = 0;
    if (!OwnsAdRemoval()) ShowAdNoHint();
}

void AdTriggerMgr::ShowAdNoHint() {
    if (!BeginTriggeredAd()) return;
    if (DataMgr::IsEnabled()) DataMgr::Instance()->ShowIntertitialAd();
    // Paid whether or not the platform had an interstitial to show.
    EarnLedger::Scope gift(EarnSource::AdGift);
    // An income of 50 per second pays 500.
    if (CoinMgr::HasInstance())
        CoinMgr::Instance()->AddCoin(FactoryMgr::Instance()->IncomeBasePerSec() * 10.0);
}

void AdTriggerMgr::ResetTrigger() {
    mCurShowAdTime = 0.0f;
    mClickCount = 0;
}

void AdTriggerMgr::OnRewardAD(const LGRVRewardUser&) {
    engine::Log::Info("AdTriggerMgr LGRVRewardUser");
    ResetTrigger();
}

void AdTriggerMgr::OnInterAD(const LGInterShown&) {
    engine::Log::Info("AdTriggerMgr LGInterShown");
    ResetTrigger();
}

}  // namespace Kestrel
