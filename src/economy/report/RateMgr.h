#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// The rating prompt.
class RateMgr : public LogicSingleton<RateMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
};

}  // namespace Kestrel
