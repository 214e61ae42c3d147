#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Ad removal, permanent or for a time, and the daily free uses per ad place.
class NoAdMgr : public LogicSingleton<NoAdMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
    // Drops stale ad-removal data when the game loses focus.
    void ClearNoUsedData();
};

}  // namespace Kestrel
