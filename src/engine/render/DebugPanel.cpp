/*
 * Keeps the debug panel's buttons by label and its information lines in one shared instance;
 * adding a label again swaps the callback in place, so the button keeps its position.
 */
#include "engine/render/DebugPanel.h"

namespace engine {

DebugPanel& DebugPanel::Instance() {
    static DebugPanel panel;
    return panel;
}

void DebugPanel::AddButton(const std::string& label, std::function<void()> onClick) {
    for (Button& b : mButtons)
        if (b.mLabel == label) {
            b.mOnClick = std::move(onClick);
            return;
        }
    mButtons.push_back({label, std::move(onClick)});
}

bool DebugPanel::Click(const std::string& label) {
    for (Button& b : mButtons)
        if (b.mLabel == label) {
            // A copy: the callback may add buttons and move the list.
            auto action = b.mOnClick;
            if (action) action();
            return true;
        }
    return false;
}

// The same vector is refilled at each call, so a reference kept from an earlier call shows the new
// lines.
const std::vector<std::string>& DebugPanel::InfoLines() {
    mInfo.clear();
    if (mInfoSource) mInfoSource(mInfo);
    return mInfo;
}

}  // namespace engine
