#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Owner of the spendable cash account.
class CoinMgr : public LogicSingleton<CoinMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
    void LogicUpdate();
};

}  // namespace Kestrel
