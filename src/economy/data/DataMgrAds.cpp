// The ad gate of the global data manager: every rewarded video, interstitial and banner request of
// the game passes here on its way to the ad platform.
#include <memory>

#include "adplatform/PlatformManager.h"
#include "economy/adtrigger/AdTriggerMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/noad/NoAdMgr.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"

namespace Kestrel {

void DataMgr::RestartAdTriggers() {
    if (AdTriggerMgr::IsEnabled && AdTriggerMgr::HasInstance()) AdTriggerMgr::Instance()->ResetTrigger();
}

bool DataMgr::IsRewardADReady() const {
    if (sRewardVideosOff) return false;
    return !PlatformManager::IsEnabled() || PlatformManager::Instance()->IsRewardVideoLikely();
}

void DataMgr::ShowRewardAD(CommonAdType commonAdType, Action doneCallBack) {
    engine::Log::Info("commonAdType:{}", EnumToString(commonAdType));
    if (sRewardVideosOff) {
        engine::Log::Info("no rewarded video in this run; {} not shown", EnumToString(commonAdType));
        return;
    }
    mLastRewardType = commonAdType;
    RestartAdTriggers();
    if (NoAdMgr::HasInstance() && NoAdMgr::Instance()->IsNoAd()) {
        if (doneCallBack) doneCallBack();
        return;
    }
    // One video pays once, even if the platform reports its completion more than once.
    auto paid = std::make_shared<bool>(false);
    PlatformManager::Instance()->showPlayerVideo(
        [this, paid, done = std::move(doneCallBack)](int code, const std::string&) {
            if (code != 0 || *paid) return;
            *paid = true;
            if (done) done();
            EventManager::Broadcast(LGRVRewardUser(mLastRewardType));
        });
}

void DataMgr::ShowIntertitialAd() {
    engine::Log::Info("DataMgr  ShowInterstitialAD ");
    RestartAdTriggers();
    PlatformManager::Instance()->showAd("interstitial", nullptr, nullptr);
}

void DataMgr::IntertitialAdEnd() {
    engine::Log::Info("DataMgr IntertitialAdEnd");
    EventManager::Broadcast(LGInterShown());
}

void DataMgr::ShowBannerAD() {
    PlatformManager::Instance()->showBanner(false);
}

void DataMgr::HideBannerAD() {
    PlatformManager::Instance()->hideBanner();
}

}  // namespace Kestrel
