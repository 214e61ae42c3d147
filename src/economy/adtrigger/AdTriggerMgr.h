#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Timed and counted interstitials.
class AdTriggerMgr : public LogicSingleton<AdTriggerMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
    void LogicUpdate();
};

}  // namespace Kestrel
