#pragma once

#include "framework/singleton/LogicSingleton.h"
#include "framework/util/FeatureSwitch.h"

namespace Kestrel {

// The upgrade module (off in this game).
class UpgradeMgr : public LogicSingleton<UpgradeMgr> {
public:
    static inline FeatureSwitch IsEnabled;

    void Init() override;
};

}  // namespace Kestrel
