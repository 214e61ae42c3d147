#pragma once

#include "engine/core/Component.h"

namespace Kestrel {

// The first-start privacy dialog ("FirstStartTip"): agree stores the agreement; disagree asks the
// platform to quit; either way, and on close, the dialog goes. While no agreement is stored the
// manager shows it again, so the loading screen is never left empty.
class PrivacyPolicy : public engine::Component {
public:
    // Binds the dialog's buttons (btnUserAgreement, btnPrivacyPolicy, btnAgree, btnDisagree, btnClose)
    // where the template has them.
    void Awake() override;
    void OnClickUserAgreement();
    void OnClickPrivacyPolicy();
    void OnClickAgree();
    void OnClickDisagree();
    void OnClickClose();
    void OnDestroy() override;

private:
    void Close();
};

// Answers the privacy dialog as a player's tap on "agree" would, as soon as it is on screen
// (--accept-privacy, --autoplay).
class PrivacyAutoAgree : public engine::Component {
public:
    void Update() override;
    int mAnswered = 0;
};

// Registers the ad layer's template components.
void RegisterAdPlatformComponents();

}  // namespace Kestrel
