#pragma once

#include "framework/singleton/LogicSingleton.h"
#include "framework/util/FeatureSwitch.h"

namespace Kestrel {

// Missions (off in this game).
class MissionMgr : public LogicSingleton<MissionMgr> {
public:
    static inline FeatureSwitch IsEnabled;

    void Init() override;
};

}  // namespace Kestrel
