#include "economy/adtrigger/AdTriggerMgr.h"

namespace Kestrel {

void AdTriggerMgr::Init() {}

void AdTriggerMgr::LogicUpdate() {}

}  // namespace Kestrel
