/*
 * Stores the notice's values in static fields before opening the window by name, so they are
 * already in place while it opens.
 */
#include "ui/core/NewFloorWindow.h"

#include "engine/core/Log.h"
#include "ui/core/WindowMgr.h"

namespace Kestrel {

void NewFloorWindow::OpenWindow(int32_t level, const std::string& path, double unitPrice, bool showAD) {
    mHeroLV = level;
    mModelPath = path;
    mUnitPrice = unitPrice;
    mShowAD = showAD;
    ++mOpenCount;
    engine::Log::Info("NewFloorWindow level {} model {}", level, path);
    WindowMgr::Instance()->OpenWindow("NewFloorWindow");
}

}  // namespace Kestrel
