#include "economy/modules/ShopMgr.h"

namespace Kestrel {

void ShopMgr::Init() {}
}  // namespace Kestrel
