#pragma once

#include <string>

#include <json/value.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>

#include "adplatform/AdCounts.h"
#include "adplatform/AdResult.h"
#include "adplatform/PlatformConfig.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace Kestrel {

// The contract between the ad strategy and one store or device platform, and a complete adapter in
// its own right: every operation answers at once without a platform (log a line, report success),
// which is what runs in the editor and on the desktop. A platform adapter derives from it and
// replaces only what its platform provides. Every ad operation calls its callback (when given) at
// least once when the ad ends or fails.
class AdapterBase {
public:
    virtual ~AdapterBase() = default;

    virtual const PlatformConfig& config();
    // Ends when the platform is ready for ads.
    virtual engine::Routine init();
    virtual std::string getCommonUrl();
    virtual std::string getConfigUrl();
    virtual std::string getPrivacyUrl();
    // A JSON object text; its optional "query" object carries the launch parameters.
    virtual std::string getLaunchOptions();
    virtual void showVideo(AdResultCallback callback);
    // A rewarded request with its origin; the contract serves every origin alike.
    virtual void showVideoFor(AdResultCallback callback, VideoOrigin origin);
    // Why a rewarded request of this origin would be refused now (answered 1 without reaching the
    // SDK), or nothing when it would be taken.
    virtual std::optional<std::string> rewardedRefusal(VideoOrigin origin);
    // False once rewarded videos keep failing to load, until a load succeeds again: the buttons
    // stop offering videos that will not come.
    virtual bool rewardedVideoLikely();
    // Once per frame, running or not, with the game time: ends requests past their load limit.
    virtual void checkLimits(double now);
    virtual void showBanner();
    virtual void hideBanner();
    virtual bool isBannerOpened();
    // A banner is on the screen now (loaded and shown, not hidden since); the windows leave room
    // for it only then.
    virtual bool isBannerShowing() { return false; }
    virtual void showInterstitialAd(AdResultCallback callback);
    virtual void showCustomAd(glm::vec3 position, glm::vec2 size, AdResultCallback callback);
    virtual void share(BoolCallback callback, const Json::Value& parameter);
    virtual bool hadShareAbility();
    virtual void trackEvent(const std::string& key, const Json::Value& parameter);
    virtual void tryShortcutIndesktop(BoolCallback callback);
    virtual bool hadRecordAbility();
    virtual void startRecord();
    virtual void endRecord();
    virtual bool isRecording();
    virtual void shareRecordVideo(BoolCallback callback);
    virtual bool needPrivacyAgreement();
    virtual void vibrate(const std::string& kind);
    virtual void triggerGC();
    virtual void exitGame();
    virtual void login(BoolCallback callback);
    virtual void pause();
    virtual void resume();
    // Once per frame while the ad manager runs.
    virtual void update();
    virtual void showKeyboard(engine::GameObject* inputField);
    virtual void hideKeyboard();
    virtual void onApplicationQuit();

    // The launch parameters a desktop run was given (--launch-options), answered by
    // getLaunchOptions in place of the platform's; empty: none.
    static inline std::string LaunchOptions;

    // Told of every ad the platform put on screen.
    std::function<void(AdKind)> mOnShown;

    // The callbacks of the requests in progress, one per ad kind, for platform adapters.
    AdResultCallback rewardedCallback;
    AdResultCallback interstitialCallback;
    AdResultCallback customCallback;
};

}  // namespace Kestrel
