#include "economy/adtrigger/AdTriggerMgr.h"

namespace Kestrel {

void AdTriggerMgr::Init() {}

void AdTriggerMgr::LogicUpdate() {}

void AdTriggerMgr::ResetTrigger() {
    mCurShowAdTime = 0.0f;
    mClickCount = 0;
}

}  // namespace Kestrel
