#include "economy/noad/NoAdMgr.h"

namespace Kestrel {

void NoAdMgr::Init() {
    IsEnabled = true;
}

void NoAdMgr::ClearNoUsedData() {}

}  // namespace Kestrel
