#include "economy/modules/MissionMgr.h"

namespace Kestrel {

void MissionMgr::Init() {}
}  // namespace Kestrel
