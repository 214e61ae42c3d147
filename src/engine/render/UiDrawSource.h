#pragma once

#include <functional>

#include "engine/ui/UiDrawList.h"

namespace engine {

// The UI layer hands its draw list to the renderer through this: the renderer asks once per frame,
// after the scene's update, and draws the canvases over the scene.
using UiDrawListSource = std::function<const UiDrawList*()>;
void SetUiDrawListSource(UiDrawListSource source);
const UiDrawList* CurrentUiDrawList();

}  // namespace engine
