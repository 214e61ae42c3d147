#include "economy/offline/PlayTimeMgr.h"

namespace Kestrel {

void PlayTimeMgr::Init() {}

void PlayTimeMgr::LogicUpdate() {}

}  // namespace Kestrel
