#include "economy/coin/CoinMgr.h"

namespace Kestrel {

void CoinMgr::Init() {
    IsEnabled = true;
}

void CoinMgr::LogicUpdate() {}

}  // namespace Kestrel
