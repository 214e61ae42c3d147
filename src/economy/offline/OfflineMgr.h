#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Income earned while the game was closed.
class OfflineMgr : public LogicSingleton<OfflineMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
    // The game goes to the background (true) or comes back (false).
    void OnPause(bool pause);
    bool mIsPaused = false;
};

}  // namespace Kestrel
