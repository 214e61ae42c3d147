#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Missions (off in this game).
class MissionMgr : public LogicSingleton<MissionMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
};

}  // namespace Kestrel
