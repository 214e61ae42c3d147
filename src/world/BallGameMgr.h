#pragma once

#include "framework/singleton/OrnSingletonMonoBehavior.h"

namespace Kestrel {

// The ball world of the current factory: its board, balls and effects.
class BallGameMgr : public OrnSingletonMonoBehavior<BallGameMgr> {
public:
    void Init();
    void LogicUpdate();
    bool IsInited() const { return mInited; }

private:
    bool mInited = false;
};

}  // namespace Kestrel
