#include "adplatform/PlatformManager.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace Kestrel {

namespace {
constexpr const char* kAgreementKey = "agreeUserAgreement";
constexpr const char* kInterstitialScene = "interstitial";
}  // namespace

PlatformManager::PlatformManager() : adapter(std::make_unique<AdapterBase>()) {}

void PlatformManager::showFirstStartTip() {
    engine::Log::Info("不需要隐私协议");
    engine::SettingsStore::Instance().SetInt(kAgreementKey, 1);
}

bool PlatformManager::HasAgreement() const {
    return engine::SettingsStore::Instance().GetInt(kAgreementKey, 0) != 0;
}

engine::Routine PlatformManager::waitAgreement() {
    while (!HasAgreement())
        co_await engine::WaitForNextFrame{};
}

void PlatformManager::showAd(const std::string& scene, SuccessCallback success, FailCallback fail) {
    if (scene != kInterstitialScene) {
        engine::Log::Info("广告场景:{},没有配置广告策略", scene);
        if (success) success();
        return;
    }
    engine::Log::Info("广告场景:{},策略:interstitialAd", scene);
    // An interstitial never fails the scene: whatever the adapter answers, the scene succeeds, once.
    auto done = std::make_shared<bool>(false);
    adapter->showInterstitialAd([success = std::move(success), done](int, const std::string&) {
        if (*done) return;
        *done = true;
        if (success) success();
    });
    (void)fail;
}

void PlatformManager::showVideo(AdResultCallback callback) {
    ++videoCount;
    adapter->showVideo(std::move(callback));
}

void PlatformManager::showInterstitialAd(AdResultCallback callback) {
    adapter->showInterstitialAd(std::move(callback));
}

void PlatformManager::showBanner(bool force) {
    if (isBannerOpened() || force) adapter->showBanner();
}

void PlatformManager::hideBanner() {
    adapter->hideBanner();
}

bool PlatformManager::isBannerOpened() {
    return openBanner && adapter->isBannerOpened();
}

}  // namespace Kestrel
