#pragma once

#include "framework/singleton/LogicSingleton.h"
#include "framework/util/FeatureSwitch.h"

namespace Kestrel {

// Achievements (off in this game).
class AchievementMgr : public LogicSingleton<AchievementMgr> {
public:
    static inline FeatureSwitch IsEnabled;

    void Init() override;
};

}  // namespace Kestrel
