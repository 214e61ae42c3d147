#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Achievements (off in this game).
class AchievementMgr : public LogicSingleton<AchievementMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
};

}  // namespace Kestrel
