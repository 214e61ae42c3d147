#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Kestrel {

class InputField;

// The operator's test scene for the ad layer: a button for each ad kind and platform service, a
// strategy typed into a field and run as the ad scene "inputAd", and a line with the result of the
// last request. Opened over the game (debug panel, --debug) on the ad manager's overlay layer.
class MetaAdPluginDemo : public engine::Component {
public:
    // Shows the scene (made on first use); the one on screen is reused.
    static MetaAdPluginDemo* Open();

    void Start() override;
    void OnDestroy() override;

    void ShowResult(const std::string& kind, int code, const std::string& message);
    engine::Text* mResult = nullptr;
    InputField* mInput = nullptr;
    int mResults = 0;

private:
    void Bind(const char* path, void (MetaAdPluginDemo::*action)());
    void Label(const char* path, const char* chinese, const char* english);
    void OnShowPrivacy();
    void OnShowCustomAd();
    void OnShowVideoAd();
    void OnShowInterstitialAd();
    void OnShowBannerAd();
    void OnShowAd();
    void OnClickAd();
    void OnOpenLog();
    void OnClose();
};

}  // namespace Kestrel
