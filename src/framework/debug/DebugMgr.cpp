#include "framework/debug/DebugMgr.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "framework/camera/CameraMgr.h"
#include "framework/debug/DynamicFrameMgr.h"
#include "framework/numbers/FrameworkUtil.h"

namespace Kestrel {

void DebugMgr::InitSingleton() {
    AddDebugMenu("60FPS", [] { engine::Screen::SetTargetFrameRate(60); });
}

void DebugMgr::Update() {
    if (!IsDebug) return;
    UpdateFrameRate();
    PollKeys();
    RefreshPanel();
}

void DebugMgr::UpdateFrameRate() {
    ++frames;
    const float now = float(engine::Time::UnscaledTime());
    const float elapsed = now - lastFrameTime;
    if (elapsed < frameUpdateInterval) return;
    fps = elapsed > 0.0f ? float(frames) / elapsed : 0.0f;
    frames = 0;
    lastFrameTime = now;
}

void DebugMgr::PollKeys() {}

void DebugMgr::RefreshPanel() {
    mPanelDirty = false;
}

void DebugMgr::AddDebugMenu(const std::string& name, KeyCode key, std::function<void()> action) {
    _menus.push_back({name, key, std::move(action)});
    mPanelDirty = true;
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

std::vector<std::string> DebugMgr::PanelLines() const {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("fps:{}", int(fps + 0.5f)));
    for (std::string& line : DebugInfo())
        lines.push_back(std::move(line));
    if (DynamicFrameMgr::IsEnabled()) lines.push_back(DynamicFrameMgr::Instance()->DebugTxt());
    return lines;
}

void DebugMgr::SetTriangleLabel(engine::Transform* t, int triangles, int vertices) {
    if (!t) return;
    const auto id = int64_t(reinterpret_cast<intptr_t>(t->gameObject()));
    auto [it, created] = mLabels.try_emplace(id);
    TriangleLabel& label = it->second;
    if (created) {
        label.mText = FrameworkUtil::ShortStr(double(_IsShowVertex ? vertices : triangles));
        label.mFontSize = mBaseFontSize + triangles / 1000;
        label.mColor = triangles >= mBigThan ? mBigThanColor : mDefaultColor;
        label.mShown = true;
    }
    label.mPosition = t->Position();
    if (CameraMgr::IsEnabled() && CameraMgr::Instance()->mCameraTrans())
        label.mRotation = CameraMgr::Instance()->mCameraTrans()->Rotation();
}

engine::Routine DebugMgr::ShowTriangles() {
    for (;;) {
        co_await engine::WaitForSeconds(1.0);
    }
}

}  // namespace Kestrel
