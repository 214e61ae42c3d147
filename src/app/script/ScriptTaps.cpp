#include "app/script/ScriptTaps.h"

#include "app/MainActions.h"
#include "app/script/Script.h"
#include "economy/factory/FactoryDataMgr.h"
#include "ui/core/WindowMgr.h"

namespace kestrel {

namespace {

constexpr const char* kMainWindow = "MainWindow";

// The action button a target names on the open main window, or why there is none.
std::optional<std::string> FindActionButton(const std::string& text, std::optional<MainAction>& action) {
    ScriptTarget target;
    if (!ParseTarget(text, target)) return "\"" + text + "\" is not a target";
    if (!Kestrel::WindowMgr::Instance()->IsOpen(target.window)) return target.window + " is not open";
    if (target.window == kMainWindow && !target.field.empty()) action = ActionOfButtonField(target.field);
    if (!action) return "no element " + text + " can be tapped in this build";
    if (!Kestrel::FactoryDataMgr::HasInstance() || !Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo())
        return std::string("there is no current factory yet");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> GameScriptTaps::Tap(const std::string& target) {
    std::optional<MainAction> action;
    if (auto why = FindActionButton(target, action)) return why;
    return PressAction(*Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo(), *action);
}

std::optional<std::string> GameScriptTaps::Press(const std::string& target) {
    std::optional<MainAction> action;
    return FindActionButton(target, action);
}

std::optional<std::string> GameScriptTaps::Release(const std::string& target) {
    return Tap(target);
}

}  // namespace kestrel
