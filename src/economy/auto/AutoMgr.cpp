#include "economy/auto/AutoMgr.h"

namespace Kestrel {

void AutoMgr::Init() {}

void AutoMgr::LogicUpdate() {}

}  // namespace Kestrel
