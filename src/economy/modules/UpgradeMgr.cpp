#include "economy/modules/UpgradeMgr.h"

namespace Kestrel {

void UpgradeMgr::Init() {}
}  // namespace Kestrel
