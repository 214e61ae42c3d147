/*
 * Derives one scale from the window size and converts points between the three systems with it,
 * flipping y between window and canvas.
 */
#include "engine/ui/UiSpace.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/Screen.h"

namespace engine {

// The clamp to one pixel keeps the scale above zero for a 0 x 0 window. At 1500 x 1334, min(2, 1)
// gives scale 1 and a 1500 x 1334 canvas.
UiSpace::UiSpace(glm::vec2 windowSize) : mWindow(glm::max(windowSize, glm::vec2(1.0f))) {
    mScale = std::min(mWindow.x / kReferenceWidth, mWindow.y / kReferenceHeight);
    mCanvas = mWindow / mScale;
}

UiSpace UiSpace::Current() {
    return UiSpace(glm::vec2(float(Screen::Width()), float(Screen::Height())));
}

glm::vec2 UiSpace::WindowToCanvas(glm::vec2 window) const {
    return {window.x / mScale, (mWindow.y - window.y) / mScale};
}

glm::vec2 UiSpace::CanvasToWindow(glm::vec2 canvas) const {
    return {canvas.x * mScale, mWindow.y - canvas.y * mScale};
}

glm::vec2 UiSpace::CanvasToWorld(glm::vec2 canvas) const {
    return (canvas - mCanvas * 0.5f) / kPixelsPerUnit;
}

glm::vec2 UiSpace::WorldToCanvas(glm::vec2 world) const {
    return world * kPixelsPerUnit + mCanvas * 0.5f;
}

}  // namespace engine
