#include "economy/factory/FactoryDataMgr.h"

namespace Kestrel {

void FactoryDataMgr::Init() {}

void FactoryDataMgr::LogicUpdate() {}

}  // namespace Kestrel
