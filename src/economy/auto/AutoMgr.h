#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Auto actions (summon, merge) that run on their own timers.
class AutoMgr : public LogicSingleton<AutoMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
    void LogicUpdate();
};

}  // namespace Kestrel
