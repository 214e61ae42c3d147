#include "economy/modules/TipMgr.h"

namespace Kestrel {

void TipMgr::Init() {}

void TipMgr::LogicUpdate() {}

}  // namespace Kestrel
