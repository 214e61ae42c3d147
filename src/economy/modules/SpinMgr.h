#pragma once

#include "framework/singleton/LogicSingleton.h"
#include "framework/util/FeatureSwitch.h"

namespace Kestrel {

// The spin wheel (off in this game).
class SpinMgr : public LogicSingleton<SpinMgr> {
public:
    static inline FeatureSwitch IsEnabled;

    void Init() override;
};

}  // namespace Kestrel
