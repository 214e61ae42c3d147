/*
 * Keeps the latest notice text and a running count, and logs each.
 */
#include "ui/core/MsgTipWindow.h"

#include "engine/core/Log.h"

namespace Kestrel {

void MsgTipWindow::ShowTip(std::string_view text) {
    sLastTip.assign(text);
    ++sTipCount;
    engine::Log::Info("MsgTipWindow ShowTip {}", text);
}

}  // namespace Kestrel
