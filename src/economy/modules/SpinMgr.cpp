#include "economy/modules/SpinMgr.h"

namespace Kestrel {

void SpinMgr::Init() {}
}  // namespace Kestrel
