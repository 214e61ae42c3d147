#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// The spin wheel (off in this game).
class SpinMgr : public LogicSingleton<SpinMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
};

}  // namespace Kestrel
