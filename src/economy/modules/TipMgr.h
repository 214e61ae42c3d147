#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Tips and guide (off in this game).
class TipMgr : public LogicSingleton<TipMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
    void LogicUpdate();
};

}  // namespace Kestrel
