#include "economy/boost/BufferMgr.h"

namespace Kestrel {

void BufferMgr::Init() {}

void BufferMgr::LogicUpdate() {}

}  // namespace Kestrel
