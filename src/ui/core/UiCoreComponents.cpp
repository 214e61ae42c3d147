/*
 * Ties the names "WindowInfo" and "UIRootTwoD" to their component classes in the engine's
 * registry, by exact string.
 */
#include "ui/core/UiCoreComponents.h"

#include "engine/resources/TemplateRegistry.h"
#include "ui/core/UIRootTwoD.h"
#include "ui/core/WindowInfo.h"

namespace Kestrel {

void RegisterUiCoreComponents() {
    engine::ComponentRegistry::Register<WindowInfo>("WindowInfo");
    engine::ComponentRegistry::Register<UIRootTwoD>("UIRootTwoD");
}

}  // namespace Kestrel
