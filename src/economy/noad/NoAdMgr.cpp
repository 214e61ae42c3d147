#include "economy/noad/NoAdMgr.h"

#include "economy/data/DataMgr.h"

namespace Kestrel {

void NoAdMgr::Init() {
    mNoAd = std::make_unique<BoolCfgKey>("Global_NoAd", false);
    IsEnabled = true;
}

void NoAdMgr::ClearNoUsedData() {}

bool NoAdMgr::mIsShowBanner() const {
    return DataMgr::IsEnabled() && DataMgr::Instance()->mIsShowBanner && !IsNoAd();
}

}  // namespace Kestrel
