#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The three coordinate systems of the UI, converted in one place:
// - window pixels: origin top left, y down (pointer events, the draw list);
// - reference pixels: the canvas, origin bottom left, y up, laid out for a 750 x 1334 portrait
//   screen and scaled by min(width / 750, height / 1334), so the canvas always covers the window
//   (a wider or taller window gives the canvas more reference pixels on that side);
// - UI world units: what the orthographic UI camera sees, 100 reference pixels to a unit, the
//   canvas centre at the origin (7.5 x 13.34 units on a window of the reference shape).
class UiSpace {
public:
    static constexpr float kReferenceWidth = 750.0f;
    static constexpr float kReferenceHeight = 1334.0f;
    static constexpr float kPixelsPerUnit = 100.0f;
    static constexpr int kUiLayer = 5;

    explicit UiSpace(glm::vec2 windowSize);
    // For engine::Screen's current size.
    static UiSpace Current();

    float Scale() const { return mScale; }  // window pixels per reference pixel
    glm::vec2 WindowSize() const { return mWindow; }
    glm::vec2 CanvasSize() const { return mCanvas; }  // reference pixels
    glm::vec2 WorldSize() const { return mCanvas / kPixelsPerUnit; }

    glm::vec2 WindowToCanvas(glm::vec2 window) const;
    glm::vec2 CanvasToWindow(glm::vec2 canvas) const;
    glm::vec2 CanvasToWorld(glm::vec2 canvas) const;
    glm::vec2 WorldToCanvas(glm::vec2 world) const;
    glm::vec2 WindowToWorld(glm::vec2 window) const { return CanvasToWorld(WindowToCanvas(window)); }
    glm::vec2 WorldToWindow(glm::vec2 world) const { return CanvasToWindow(WorldToCanvas(world)); }

private:
    glm::vec2 mWindow;
    float mScale;
    glm::vec2 mCanvas;
};

}  // namespace engine
