#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class SdkSimulator;
class Text;
}  // namespace engine

namespace kestrel {

// Where an ad would be, for a person playing on the desktop: while the simulated ad SDK shows a
// video, an interstitial or a native ad, a full-screen card with its kind, a count-down and a
// close button (which closes it early, as a player's tap would) covers the game; a banner is a
// strip along the bottom.
class AdSimOverlay : public engine::Component {
public:
    void Bind(engine::SdkSimulator* simulator);
    void Awake() override;
    void LateUpdate() override;

private:
    engine::SdkSimulator* mSimulator = nullptr;
    engine::GameObject* mCard = nullptr;
    engine::Text* mTitle = nullptr;
    engine::Text* mCountdown = nullptr;
    engine::GameObject* mBanner = nullptr;
    uint64_t mShownId = 0;
    double mShownEndsAt = 0.0;
    uint64_t mShownVersion = UINT64_MAX;  // the simulator's ShownVersion last read
};

}  // namespace kestrel
