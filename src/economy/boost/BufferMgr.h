#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// The boosts: speed up, double profit, auto collect.
class BufferMgr : public LogicSingleton<BufferMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
    void LogicUpdate();
};

}  // namespace Kestrel
