#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Kestrel {

// A camera's placement and lens, and the mapping between the world and window pixels (origin top
// left, y down, as pointer events and the UI use them). The camera looks along its rotation's +z
// with +x to the right of the screen and +y up.
struct CameraView {
    glm::vec3 mPosition{0.0f};
    glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool mOrthographic = false;
    float mFieldOfView = 60.0f;      // vertical, degrees
    float mOrthographicSize = 8.0f;  // half the view's height, world units
    float mWidth = 720.0f;           // pixels
    float mHeight = 1280.0f;

    glm::vec3 Forward() const { return mRotation * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return mRotation * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return mRotation * glm::vec3(0, 1, 0); }

    // x, y in window pixels; z is the depth along the camera's forward (negative: behind it).
    glm::vec3 WorldToScreen(const glm::vec3& world) const;
    // The world point at window pixel (x, y), `depth` along the camera's forward.
    glm::vec3 ScreenToWorld(float x, float y, float depth) const;
    // Where the ray through window pixel (x, y) meets the plane through `point` facing `normal`;
    // false when the ray runs along the plane or away from it.
    bool ScreenToPlane(float x, float y, const glm::vec3& point, const glm::vec3& normal,
                       glm::vec3& out) const;
};

}  // namespace Kestrel
