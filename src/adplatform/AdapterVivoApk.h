#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "adplatform/AdapterBase.h"
#include "engine/bridge/JavaBridge.h"

namespace Kestrel {

// The vendor's store platform: its union SDK and its advertising SDK, reached through the Java
// bridge. Every listener callback arrives on an SDK thread and is handed to the main thread before
// it touches anything of ours, so the adapter's fields are only ever used on the main thread.
// Every ad request is answered exactly once.
class AdapterVivoApk : public AdapterBase {
public:
    explicit AdapterVivoApk(engine::JavaBridge* bridge = nullptr);
    ~AdapterVivoApk() override;

    const PlatformConfig& config() override;
    engine::Routine init() override;
    std::string getCommonUrl() override;
    std::string getPrivacyUrl() override;
    void showVideo(AdResultCallback callback) override;
    void showBanner() override;
    void hideBanner() override;
    void showInterstitialAd(AdResultCallback callback) override;
    void showCustomAd(glm::vec3 position, glm::vec2 size, AdResultCallback callback) override;
    void exitGame() override;

    engine::JavaObject makeInitAdParams(const std::string& appId, bool isDebug);
    // Settings other than the asset's, for tests.
    void SetConfig(const PlatformConfig& config);

    engine::JavaObject vivoAdManager;
    engine::JavaObject _rewardedAd;
    int32_t _rewardedAdRetryCnt = 0;
    bool _isRewardedAdReady = false;
    engine::JavaObject _bannerAd;
    engine::JavaObject _interstitialAd;
    engine::JavaObject _nativeAd;
    engine::JavaObject _nativeView;
    int32_t rewardedAdIndex = 0;
    int32_t bannerAdIndex = 0;
    int32_t interstitialAdIndex = 0;
    int32_t customAdIndex = 0;

private:
    struct RewardedLoad {
        uint64_t mNumber = 0;
        bool mAutoPlay = false;
        bool mEnded = false;
    };
    // One interstitial or native request, answered once.
    struct Request {
        AdResultCallback mCallback;
        bool mAnswered = false;
        bool mOnScreen = false;
        void Answer(int code, const std::string& message);
    };

    engine::JavaBridge& Bridge() const;
    engine::JavaObject CurrentActivity();
    engine::JavaObject ApplicationContext();
    engine::JavaObject MakeAdParams(const std::string& unitId, bool banner);
    std::string NextId(const std::vector<std::string>& ids, int32_t& index) const;
    // Runs `action` on the main thread at the next frame, unless this adapter is gone by then.
    void OnMain(std::function<void()> action);
    engine::JavaObject Listener(
        const char* interfaceName, const char* kind,
        std::function<void(std::string_view method, const engine::JavaArgs& args)> forward);
    void RunOnUiThread(std::function<void()> body);

    void _createRewardedAd(bool autoPlay);
    void ShowRewarded();
    void StartRewardedRequest();
    void AnswerRewarded(int code, const std::string& message);

    engine::JavaBridge* mBridge;
    std::unique_ptr<PlatformConfig> mConfig;
    std::shared_ptr<AdapterVivoApk*> mAlive;
    RewardedLoad mRewardedLoad;
    uint64_t mRewardedLoads = 0;
    uint64_t mBannerRequests = 0;
    std::shared_ptr<Request> mNativeRequest;
    // Rewarded requests made while another was in progress, served one after another.
    std::deque<AdResultCallback> mWaitingRewarded;
};

}  // namespace Kestrel
