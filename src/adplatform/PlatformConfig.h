#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kestrel {

// The build settings of the ad layer, loaded once from the settings asset "PlatformConfig". The
// version name is the application's own version; every other value comes from the asset.
struct PlatformConfig {
    std::string ProjectID;
    std::string ProjectName;
    std::string ProjectNameEn;
    std::string VersionName;
    int32_t VersionCode = 0;
    std::string OperatingCompany;
    std::string OperatingCompanyEmail;
    std::string OperatingCompanyAddr;
    std::string Author;
    std::string AuthorNumber;
    std::string PackageName;
    std::vector<std::string> RewardedId;
    std::vector<std::string> BannerId;
    std::vector<std::string> InterstitialId;
    std::vector<std::string> CustomId;
    std::string AppId;
    std::string AppKey;
    std::string AppSecret;
    std::string AdAppId;
    // The WeChat app id the ad requests pass on; the vendor's placeholder until the operator sets one.
    std::string WxAppId = "传入自己的微信appid";
    // How long start-up waits for the ad SDK's init answer before going on as after a failed init.
    // With the configuration fetch's limit after it, a silent SDK and a silent server hold the ad
    // start-up for at most 0.5 + 5 + 5 s.
    double SdkInitWaitSeconds = 5.0;
    // An ad request that has not started to show this many seconds of game time after it was made
    // is answered 2 and no further load is made for it.
    double AdLoadLimitSeconds = 30.0;
    // Rewarded requests that may wait behind the one in progress; one more is answered 1 at once.
    int32_t MaxWaitingRewarded = 2;
    // After three failed rewarded answers in a row the adapter preloads again this often.
    double RewardedRetrySeconds = 60.0;
    // Scheme and host of the operator's package server, which serves the privacy page.
    std::string PrivacyPageHost = "https://pkg.kestrel-games.example";
    // Servers the ad layer talks to. Build settings only, never stored values, so nothing saved on
    // the phone can redirect a request. https, except loopback addresses in tests. The attribution
    // count asks the package server above.
    std::string ConfigUrl = "https://config.kestrel-games.example/adconfig/";  // root, ending in "/"
    std::string AttributionServerUrl = "https://track.uc.example";             // attribution callback
    double ConfigTimeoutSeconds = 5.0;                                         // each request's limit

    // The settings in force, loaded at first use. A missing or broken asset is logged and leaves
    // the fields empty.
    static const PlatformConfig& instance();
    // Reads a settings document; fields it lacks or gives in another type keep their defaults (and
    // are logged).
    static PlatformConfig FromJsonText(const std::string& text);
};

}  // namespace Kestrel
