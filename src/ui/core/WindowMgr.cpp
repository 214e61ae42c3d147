#include "ui/core/WindowMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"

namespace Kestrel {

void WindowMgr::RegPrefab(std::string_view name, std::string_view templatePath) {
    mUIPrefabs.insert_or_assign(std::string(name), std::string(templatePath));
}

void WindowMgr::OpenWindow(std::string_view name) {
    if (IsOpen(name)) return;
    mOpenWinNames.emplace_back(name);
    engine::Log::Debug("OpenWindow {}", name);
    EventManager::Broadcast(LGEventOpenWindow(std::string(name)));
}

void WindowMgr::CloseWindow(std::string_view name) {
    auto it = std::find(mOpenWinNames.begin(), mOpenWinNames.end(), name);
    if (it == mOpenWinNames.end()) return;
    mOpenWinNames.erase(it);
    engine::Log::Debug("CloseWindow {}", name);
    EventManager::Broadcast(LGEventCloseWindow(std::string(name)));
}

bool WindowMgr::IsOpen(std::string_view name) const {
    return std::find(mOpenWinNames.begin(), mOpenWinNames.end(), name) != mOpenWinNames.end();
}

bool WindowMgr::IsBlockCtrl() const {
    return false;
}

void WindowMgr::LogicUpdate() {}

}  // namespace Kestrel
