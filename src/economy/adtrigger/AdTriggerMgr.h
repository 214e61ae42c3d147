#pragma once

#include <cstdint>

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Timed and counted interstitials.
class AdTriggerMgr : public LogicSingleton<AdTriggerMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
    void LogicUpdate();

    // Both counters back to zero: after any ad the player has a full period before the next.
    void ResetTrigger();

    float mCurShowAdTime = 0.0f;  // game time since the triggers last restarted
    int32_t mClickCount = 0;      // button presses since the triggers last restarted
};

}  // namespace Kestrel
