#pragma once

#include <functional>

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Whether a ball can be added now; given by the factory data.
using FuncCheckAddHero = std::function<bool()>;

// The flying bonus.
class FlyMgr : public LogicSingleton<FlyMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
    void LogicUpdate();

    FuncCheckAddHero mFuncCheckAddHero;
};

}  // namespace Kestrel
