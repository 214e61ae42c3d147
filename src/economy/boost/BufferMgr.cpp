#include "economy/boost/BufferMgr.h"

namespace Kestrel {

void BufferMgr::Init() {}

void BufferMgr::LogicUpdate() {}

float BufferMgr::QueryProfitMulti() const {
    // Nothing can start the profit boost until the boosts are built, so it is never in effect.
    return 1.0f;
}

}  // namespace Kestrel
