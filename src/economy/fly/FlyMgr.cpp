#include "economy/fly/FlyMgr.h"

namespace Kestrel {

void FlyMgr::Init() {}

void FlyMgr::LogicUpdate() {}

}  // namespace Kestrel
