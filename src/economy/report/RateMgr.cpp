/*
 * Gates the rating window behind a saved flag. Init creates that flag, so it has to run before
 * TryShowRateWindow, which dereferences it even when forced.
 */
#include "economy/report/RateMgr.h"

#include "engine/core/Log.h"
#include "ui/core/WindowMgr.h"

namespace Kestrel {

void RateMgr::Init() {
    mKeyIsShowRateWindow = std::make_unique<BoolCfgKey>("RateMgr_IsShowRateWindow", false);
    IsEnabled = true;
}

void RateMgr::TryShowRateWindow(bool force) {
    if (!force && mKeyIsShowRateWindow->Val()) return;
    mKeyIsShowRateWindow->SetVal(true);
    WindowMgr::Instance()->OpenWindow("RateWindow");
}

void RateMgr::ShowRate() {
    engine::Log::Info("ShowRate: no rating plug-in on this platform");
}

}  // namespace Kestrel
