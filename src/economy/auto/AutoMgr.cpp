#include "economy/auto/AutoMgr.h"

#include <utility>

#include "engine/core/Log.h"

namespace Kestrel {

void AutoMgr::Init() {
    _mIsRunning = false;
    mRunProcess = CountDown(
        1.0f, [this] { FixedLogicUpdate(); }, "AutoMgr.Run");
    IsEnabled = true;
}

void AutoMgr::AddAction(DelegateCanRun canRun, DelegateRun run) {
    if (!canRun || !run) {
        engine::Log::Error("AutoMgr AddAction needs both a test and an action; the action is not added");
        return;
    }
    mAutoActionItems.push_back({std::move(canRun), std::move(run)});
}

void AutoMgr::LogicUpdate() {
    if (!_mIsRunning) return;
    mRunProcess.Tick();
}

void AutoMgr::FixedLogicUpdate() {
    // A copy, so an action may add actions or clear the list while the visit runs.
    const std::vector<AutoActionItem> items = mAutoActionItems;
    for (const auto& item : items)
        if (item.mCanRun()) item.mRun();
}

void AutoMgr::Clear() {
    mAutoActionItems.clear();
}

}  // namespace Kestrel
