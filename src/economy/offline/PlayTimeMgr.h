#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Counts the time played.
class PlayTimeMgr : public LogicSingleton<PlayTimeMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
    void LogicUpdate();
};

}  // namespace Kestrel
