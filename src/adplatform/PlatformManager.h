#pragma once

#include "engine/core/Routine.h"
#include "framework/singleton/OrnSingleton.h"

namespace Kestrel {

// The ad platform manager as the start-up sees it: the privacy gate. The agreement is stored under
// "agreeUserAgreement"; this build needs no agreement prompt yet, so the gate stores the agreement and
// the wait ends at once (the privacy window and the SDK start-up come with the ad layer).
class PlatformManager : public OrnSingleton<PlatformManager> {
public:
    void showFirstStartTip();
    engine::Routine waitAgreement();
    bool HasAgreement() const;
};

}  // namespace Kestrel
