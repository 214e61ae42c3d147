#include "economy/offline/OfflineMgr.h"

namespace Kestrel {

void OfflineMgr::Init() {}

void OfflineMgr::OnPause(bool pause) {
    mIsPaused = pause;
}

}  // namespace Kestrel
