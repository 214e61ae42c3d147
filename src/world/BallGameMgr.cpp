#include "world/BallGameMgr.h"

namespace Kestrel {

void BallGameMgr::Init() {
    mInited = true;
}

void BallGameMgr::LogicUpdate() {}

}  // namespace Kestrel
