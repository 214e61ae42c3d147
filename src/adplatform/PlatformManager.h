#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "adplatform/AdResult.h"
#include "adplatform/AdapterBase.h"
#include "engine/core/Routine.h"
#include "framework/singleton/OrnSingleton.h"

namespace Kestrel {

// The one door through which the game asks for ads and platform services.
//
// The ad requests of the global data manager go straight to the adapter: the editor adapter, which
// answers at once, is the adapter in force until the ad strategy manager (scenes, strategy strings,
// timed and click ads, the remote configuration) and the vendor adapter take over. It is the real
// path of every request, not a placeholder for tests.
//
// The privacy gate: the agreement is stored under "agreeUserAgreement"; this build needs no prompt
// yet, so the gate stores the agreement and the wait ends at once.
class PlatformManager : public OrnSingleton<PlatformManager> {
public:
    using SuccessCallback = std::function<void()>;
    using FailCallback = std::function<void(const std::string& errMsg)>;

    PlatformManager();

    void showFirstStartTip();
    engine::Routine waitAgreement();
    bool HasAgreement() const;

    // Runs the ad scene. Without a configuration no scene has a strategy; the game's interstitial
    // scene ("interstitial") goes to the adapter's interstitial, any other scene ends at once with
    // success, as an empty strategy does.
    void showAd(const std::string& scene, SuccessCallback success, FailCallback fail);
    // Counts the request and asks the adapter for a rewarded video.
    void showVideo(AdResultCallback callback);
    void showInterstitialAd(AdResultCallback callback);
    // Asks for a banner when banners are open (the configuration's "OpenBanner" and the adapter) or
    // when forced.
    void showBanner(bool force);
    void hideBanner();
    bool isBannerOpened();

    std::unique_ptr<AdapterBase> adapter;
    bool openBanner = false;  // banners allowed by the configuration
    int32_t videoCount = 0;   // rewarded videos asked for since start
};

}  // namespace Kestrel
