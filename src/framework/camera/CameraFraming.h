#pragma once

#include <glm/glm.hpp>

#include "framework/camera/CameraView.h"

namespace Kestrel {

// A rectangle of the window in pixels (origin top left, y down).
struct ScreenRect {
    float mLeft = 0.0f;
    float mTop = 0.0f;
    float mRight = 0.0f;
    float mBottom = 0.0f;
    float Width() const { return mRight - mLeft; }
    float Height() const { return mBottom - mTop; }
};

// Where a camera with a fixed rotation and lens must stand to frame a box.
struct FrameFit {
    bool mOk = false;
    glm::vec3 mFollow{0.0f};         // the point the camera looks at
    float mDistance = 0.0f;          // from the follow point back along the camera's forward
    float mOrthographicSize = 0.0f;  // for an orthographic lens
};

// The box `min`..`max` projected through `lens` (its rotation, lens and window size; its position
// is ignored) made as large as fits inside `target` and centred in it. `distance` is where the
// search starts and the distance kept for an orthographic lens.
FrameFit FitBoxInRect(const CameraView& lens, const glm::vec3& min, const glm::vec3& max,
                      const ScreenRect& target, float distance);

// Where the follow point of `fit` must slide along the world's up axis so that the image of the box
// has its top (`alignTop`) or its bottom on the same edge of `target`; the lens and distance stay.
glm::vec3 SlideToEdge(const CameraView& lens, const FrameFit& fit, const glm::vec3& min, const glm::vec3& max,
                      const ScreenRect& target, bool alignTop);

// The window rectangle the eight corners of the box cover when seen through `view`.
ScreenRect ProjectBox(const CameraView& view, const glm::vec3& min, const glm::vec3& max,
                      float* nearestDepth = nullptr);

}  // namespace Kestrel
