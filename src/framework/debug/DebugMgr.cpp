#include "framework/debug/DebugMgr.h"

#include "engine/core/Log.h"

namespace Kestrel {

void DebugMgr::InitSingleton() {
    // The frame-rate entry: the desktop loop reads the target rate from the screen settings.
    AddDebugMenu("60FPS", [] { engine::Log::Info("target frame rate 60"); });
}

void DebugMgr::AddDebugMenu(const std::string& name, KeyCode key, std::function<void()> action) {
    _menus.push_back({name, key, std::move(action)});
}

void DebugMgr::AddDebugMenu(const std::string& name, std::function<void()> action) {
    AddDebugMenu(name, KeyCode::None, std::move(action));
}

void DebugMgr::DebugForever(std::function<std::string()> textProvider) {
    mDebugInfoForever.push_back(std::move(textProvider));
}

bool DebugMgr::RunMenu(const std::string& name) {
    for (const auto& menu : _menus)
        if (menu.name == name) {
            if (menu.action) menu.action();
            return true;
        }
    return false;
}

bool DebugMgr::OnKey(KeyCode key) {
    if (!IsDebug || key == KeyCode::None) return false;
    bool ran = false;
    for (const auto& menu : _menus)
        if (menu.key == key && menu.action) {
            menu.action();
            ran = true;
        }
    return ran;
}

std::vector<std::string> DebugMgr::DebugInfo() const {
    std::vector<std::string> lines;
    for (const auto& provider : mDebugInfoForever)
        if (provider) lines.push_back(provider());
    return lines;
}

}  // namespace Kestrel
