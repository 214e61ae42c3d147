#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "adplatform/AdCounts.h"
#include "adplatform/AdResult.h"
#include "adplatform/AdapterBase.h"
#include "adplatform/ScrollRectEx.h"
#include "engine/core/Routine.h"
#include "framework/singleton/OrnSingletonMonoBehavior.h"

namespace engine {
class GameObject;
}

namespace Kestrel {

class VideoBox;
class ScrollRectEx;

// The one door through which the game asks for ads and platform services: the privacy gate, the ad
// strategy engine (an ad scene names a strategy string in the chosen block of the remote
// configuration; its steps run one after another), timed and click ads, the custom-ad cool-down,
// the rewarded-video counter behind the attribution report, the vibration throttle, the toast and
// the captured log.
class PlatformManager : public OrnSingletonMonoBehavior<PlatformManager> {
public:
    using SuccessCallback = std::function<void()>;
    using FailCallback = std::function<void(const std::string& errMsg)>;

    PlatformManager();
    ~PlatformManager() override;

    void InitSingleton() override;
    void Update() override;
    void OnApplicationQuit() override;

    // Privacy gate.
    void showFirstStartTip(engine::GameObject* layer = nullptr);
    // Ends when the agreement is stored and the ad layer's start-up (SDK, configuration) has ended.
    engine::Routine waitAgreement();
    void agreeAgreement();
    bool HasAgreement() const;
    void ShowUserAgreement();
    void ShowPrivacyPolicy();

    // Ad scenes and steps.
    void showAd(const std::string& scene, SuccessCallback success, FailCallback fail);
    void showAd(const std::string& scene, const std::vector<std::string>& steps, SuccessCallback success,
                FailCallback fail);
    // A rewarded video the player asked for (a video button): it goes before the strategy's own.
    void showVideo(AdResultCallback callback);
    // The same for a game button: when no video comes, the player is told with the "ADTip" toast.
    void showPlayerVideo(AdResultCallback callback);
    // False while rewarded videos keep failing to load: the buttons then offer none.
    bool IsRewardVideoLikely() { return adapter->rewardedVideoLikely(); }
    void showInterstitialAd(AdResultCallback callback);
    void showCustomAd(glm::vec3 position, glm::vec2 size, AdResultCallback callback);
    void showBanner(bool force);
    void hideBanner();
    bool isBannerOpened();
    // A banner is on the screen now.
    bool isBannerShowing() { return adapter && adapter->isBannerShowing(); }
    void addClickTimes();
    // Called on the main thread whenever an interstitial has run to its end, whoever asked for it
    // (a window, a timed or click ad, a strategy step); the game restarts its ad triggers there.
    std::function<void()> onInterstitialEnd;

    void vibrateShort();
    void showTip(const std::string& message);
    void openLogView();
    void pause();
    void resume();
    // The back key of the input layer; acted on in the next frame while running.
    void PressBackKey() { mBackKeyDown = true; }

    // Pass straight to the adapter.
    void showKeyboard(engine::GameObject* inputField) { adapter->showKeyboard(inputField); }
    void hideKeyboard() { adapter->hideKeyboard(); }
    void share(BoolCallback callback, const Json::Value& parameter) {
        adapter->share(std::move(callback), parameter);
    }
    bool hadShareAbility() { return adapter->hadShareAbility(); }
    void tryShortcutIndesktop(BoolCallback callback) { adapter->tryShortcutIndesktop(std::move(callback)); }
    void trackEvent(const std::string& key, const Json::Value& parameter) {
        adapter->trackEvent(key, parameter);
    }
    bool hadRecordAbility() { return adapter->hadRecordAbility(); }
    void startRecord() { adapter->startRecord(); }
    void endRecord() { adapter->endRecord(); }
    bool isRecording() { return adapter->isRecording(); }
    void shareRecordVideo(BoolCallback callback) { adapter->shareRecordVideo(std::move(callback)); }
    bool needPrivacyAgreement() { return adapter->needPrivacyAgreement(); }
    void exitGame() { adapter->exitGame(); }
    void triggerGC() { adapter->triggerGC(); }
    void login(BoolCallback callback) { adapter->login(std::move(callback)); }

    // A strategy string as steps: split at ",", empty entries dropped (entries are not trimmed here;
    // the run trims each step before matching it).
    static std::vector<std::string> SplitStrategy(const std::string& strategy);

    std::unique_ptr<AdapterBase> adapter;
    engine::GameObject* canvas = nullptr;  // the overlay layer of this manager's dialogs
    int64_t _nearestVibrateTimestampMillisecond = 0;
    int64_t customAdLastTime = 0;
    int32_t customAdInterval = 1;
    bool openBanner = false;
    bool running = false;
    float time = 0.0f;
    std::map<int32_t, std::string> intervalDict;
    int32_t clickTimes = 0;
    std::map<int32_t, std::string> clickDict;
    std::vector<VideoBox*> boxList;
    int32_t currentBox = 0;
    engine::GameObject* logGo = nullptr;
    ScrollRectEx* logScroll = nullptr;
    std::deque<std::string> logList;
    // How many captured log lines are kept; the oldest go first.
    size_t mLogCapacity = 2000;
    int32_t videoCount = 0;

    // What happened to every ad request, and the ad scenes run (scene → times).
    AdLedger mAds;
    std::map<std::string, int32_t> mScenesPlayed;
    // Game time at which the ad layer's start-up ended; negative until then.
    double mStartupEndedAt = -1.0;
    // An ad request still without an answer after this many seconds counts as unanswered.
    double mAnswerLimitSeconds = 60.0;
    int32_t mTipsShown = 0;
    engine::GameObject* mPrivacyDialog = nullptr;  // the privacy dialog on screen, if any

    // Reads the cool-down, banners, timed and click ads from the chosen block (end of start-up).
    void ReadStrategyConfig();

    // The captured log, oldest first.
    std::vector<std::string> LogSnapshot() const;

private:
    // Wraps an interstitial's answer so that its end is also told to onInterstitialEnd.
    AdResultCallback TellInterstitialEnd(AdResultCallback inner);
    engine::Routine initSDK();
    engine::Routine homeAd();
    engine::Routine _showAd(std::vector<std::string> steps, SuccessCallback success, FailCallback fail);
    engine::Routine customAdRun(size_t count);
    engine::Routine interstitialRun(size_t count);
    engine::Routine destroyAfter(engine::GameObject* object, double seconds);
    void RequestVideo(AdResultCallback callback, VideoOrigin origin);
    AdapterBase& Adapter();
    void ShowPrivacyDialog();
    VideoBox* CreateBox();
    void HandleLog(const std::string& message);
    void AppendLog(std::string line);

    bool mBackKeyDown = false;
    bool mPrivacyShown = false;
    int mLogListener = 0;
    std::thread::id mMainThread;
};

}  // namespace Kestrel
