#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// The flying bonus.
class FlyMgr : public LogicSingleton<FlyMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
    void LogicUpdate();
};

}  // namespace Kestrel
