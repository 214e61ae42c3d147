#pragma once

namespace engine {

// Registers the UI components for templates under their class names: RectTransform, Canvas,
// CanvasGroup, Mask, Image, Text, Button, with their m-prefixed fields.
void RegisterUiComponents();

}  // namespace engine
