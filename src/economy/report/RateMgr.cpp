#include "economy/report/RateMgr.h"

namespace Kestrel {

void RateMgr::Init() {}
}  // namespace Kestrel
