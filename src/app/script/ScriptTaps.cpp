/*
 * Carries out a script's tap or hold on a named element. The target text is split, its window is
 * looked for among the open windows or the ad layer's dialogs, the element is found below it, and
 * the UI system delivers the press. When the window is open but has no object in the scene, the
 * main window's action buttons are pressed through their rules instead. Throughout, an empty
 * optional means success and a text says why nothing happened.
 */
#include "app/script/ScriptTaps.h"

#include "adplatform/PlatformManager.h"
#include "app/MainActions.h"
#include "app/script/Script.h"
#include "economy/factory/FactoryDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiPointerTarget.h"
#include "engine/ui/UiSystem.h"
#include "ui/core/WindowMgr.h"

namespace kestrel {

namespace {

constexpr const char* kMainWindow = "MainWindow";
// The button inside a button view (FreeBtnArtView, TimeBtnArtView).
constexpr const char* kViewButton = "btnMain";

// Searches depth first, so a match deep inside an earlier child wins over a direct child that
// comes later. Destroyed objects are skipped with all below them; inactive ones are still found.
// The root itself is not compared.
engine::GameObject* FindDescendant(engine::GameObject* root, const std::string& name) {
    for (engine::GameObject* child : root->Children()) {
        if (child->IsDestroyed()) continue;
        if (child->Name() == name) return child;
        if (engine::GameObject* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

engine::GameObject* FindNamed(const std::string& name) {
    for (engine::GameObject* root : engine::Scene::Active().Roots()) {
        if (root->IsDestroyed()) continue;
        if (root->Name() == name) return root;
        if (engine::GameObject* found = FindDescendant(root, name)) return found;
    }
    return nullptr;
}

// The element a target names under its window's object, or why there is none.
std::optional<std::string> ResolveElement(engine::GameObject* window, const ScriptTarget& target,
                                          engine::GameObject*& element) {
    if (!target.path.empty()) {
        std::string path;
        for (const auto& part : target.path)
            path += (path.empty() ? "" : "/") + part;
        // A path is followed exactly as written, with no search at other depths and no step down
        // to an inner button.
        element = window->Find(path);
        if (!element) return "there is no " + path + " in " + target.window;
        return std::nullopt;
    }
    element = FindDescendant(window, target.field);
    if (!element) return "there is no element " + target.field + " in " + target.window;
    // A field may name a view that takes no pointer itself, so the tap moves to the button inside
    // it. If there is none, the view stays the element and the UI system decides.
    if (!element->GetComponent<engine::UiPointerTarget>())
        if (engine::GameObject* button = FindDescendant(element, kViewButton)) element = button;
    return std::nullopt;
}

// The main window's action buttons by the cost buttons' rules, while the window is not built.
std::optional<std::string> TapActionButton(const ScriptTarget& target, const std::string& text) {
    std::optional<MainAction> action;
    // Only the WINDOW.ELEMENT form on the main window can match here; a child path has no field
    // name to look up.
    if (target.window == kMainWindow && !target.field.empty()) action = ActionOfButtonField(target.field);
    if (!action) return "no element " + text + " can be tapped in this build";
    if (!Kestrel::FactoryDataMgr::HasInstance() || !Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo())
        return std::string("there is no current factory yet");
    // The press has no duration and no finger, so a hold acts as a single press here.
    return PressAction(*Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo(), *action);
}

// A dialog shown on the ad layer's overlay ("FirstStartTip"), or nullptr.
engine::GameObject* FindOverlayDialog(const std::string& name) {
    if (!engine::UiSystem::Current() || !Kestrel::PlatformManager::IsEnabled()) return nullptr;
    engine::GameObject* overlay = Kestrel::PlatformManager::Instance()->canvas;
    if (!overlay || overlay->IsDestroyed()) return nullptr;
    // Just the overlay's direct children count, and only active ones, so a hidden dialog is
    // reported as not open.
    for (engine::GameObject* child : overlay->Children())
        if (!child->IsDestroyed() && child->ActiveInHierarchy() && child->Name() == name) return child;
    return nullptr;
}

}  // namespace

engine::GameObject* GameScriptTaps::FindWindowObject(const std::string& window) {
    if (!engine::UiSystem::Current()) return nullptr;
    // The prefixed name is tried over the whole scene first, so an unrelated object with the bare
    // window name can't take its place.
    if (engine::GameObject* object = FindNamed("Win_" + window)) return object;
    return FindNamed(window);
}

bool GameScriptTaps::ReachesWindows() const {
    return FindWindowObject(kMainWindow) != nullptr;
}

std::optional<std::string> GameScriptTaps::Tap(const std::string& text, float holdSeconds, bool asFinger) {
    ScriptTarget target;
    if (!ParseTarget(text, target)) return "\"" + text + "\" is not a target";
    // Being open is checked before any object is looked up, because the search by name would also
    // find a window that is present but inactive.
    if (!Kestrel::WindowMgr::Instance()->IsOpen(target.window)) {
        // The ad layer's dialogs (the privacy prompt) sit on its overlay, outside the window manager.
        if (engine::GameObject* dialog = FindOverlayDialog(target.window))
            return TapInWindow(dialog, target, holdSeconds);
        return target.window + " is not open";
    }
    engine::GameObject* window = FindWindowObject(target.window);
    // No object also covers a run without a UI system, where the lookup returns null at once.
    if (!window) return TapActionButton(target, text);
    return TapInWindow(window, target, holdSeconds, asFinger);
}

std::optional<std::string> GameScriptTaps::TapInWindow(engine::GameObject* window, const ScriptTarget& target,
                                                       float holdSeconds, bool asFinger) {
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui) return std::string("the UI layer does not run");
    engine::GameObject* element = nullptr;
    if (auto why = ResolveElement(window, target, element)) return why;
    const engine::UiTapResult result = ui->Tap(element, holdSeconds, asFinger);
    // A refused tap always yields a text, even when the UI system gives no reason, since an empty
    // result would read as success.
    if (result.mTaken) return std::nullopt;
    return result.mReason.empty() ? std::string("nothing took it") : result.mReason;
}

}  // namespace kestrel
