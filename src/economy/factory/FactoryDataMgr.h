#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// The factory model: factories, balls, prices.
class FactoryDataMgr : public LogicSingleton<FactoryDataMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
    void LogicUpdate();
};

}  // namespace Kestrel
