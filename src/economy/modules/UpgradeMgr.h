#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// The upgrade module (off in this game).
class UpgradeMgr : public LogicSingleton<UpgradeMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
};

}  // namespace Kestrel
