#pragma once

#include "framework/events/FlyRewardType.h"

namespace Kestrel {

class FlyMgr;

// The short-lived main-window button of one reward type, which brings back an offer the player
// declined.
class FlyBtnLogic {
public:
    FlyBtnLogic(FlyRewardType flyRewardType, FlyMgr* owner);

    // Shows the button; one already shown keeps its running time.
    void OpenFlyBtn();
    void CloseFlyBtn();
    // Each frame: closes the button when its life is over, or for AddHero as soon as no ball can
    // be added.
    void UpdateFlyBtn();
    float mFlyBtnLeftTime() const;

    FlyRewardType mFlyRewardType;
    bool IsShowFlyBtn = false;
    float mFlyBtnPassTime = 0.0f;

private:
    FlyMgr* mOwner;
};

}  // namespace Kestrel
