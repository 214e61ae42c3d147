#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// The diamond shop (off in this game).
class ShopMgr : public LogicSingleton<ShopMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
};

}  // namespace Kestrel
