/*
 * Maps points between world space and window pixels by way of view coordinates that run from -1 to
 * 1 across the screen, with y flipped because pixels count downwards. The lens decides the scale:
 * fixed for an orthographic view, growing with depth for a perspective one. ScreenToPlane builds
 * its ray from ScreenToWorld, so picking and projection share one convention.
 */
#include "framework/camera/CameraView.h"

#include <algorithm>
#include <cmath>

namespace Kestrel {

namespace {

float Aspect(const CameraView& v) {
    return v.mHeight > 0.0f ? v.mWidth / v.mHeight : 1.0f;
}

float TanHalfFov(const CameraView& v) {
    // The clamp keeps the half angle under 90 degrees, where the tangent has no finite value.
    return std::tan(glm::radians(std::clamp(v.mFieldOfView, 0.01f, 179.0f)) * 0.5f);
}

}  // namespace

glm::vec3 CameraView::WorldToScreen(const glm::vec3& world) const {
    const glm::vec3 d = world - mPosition;
    const float depth = glm::dot(d, Forward());
    float nx = glm::dot(d, Right());
    float ny = glm::dot(d, Up());
    if (mOrthographic) {
        const float size = std::max(mOrthographicSize, 1e-6f);
        nx /= size * Aspect(*this);
        ny /= size;
    } else {
        // Stops a division by zero at the camera's own plane. Negative depths pass through, so
        // points behind the camera come out mirrored and callers must check z.
        const float w = std::abs(depth) > 1e-6f ? depth : 1e-6f;
        nx /= w * TanHalfFov(*this) * Aspect(*this);
        ny /= w * TanHalfFov(*this);
    }
    return {(nx + 1.0f) * 0.5f * mWidth, (1.0f - ny) * 0.5f * mHeight, depth};
}

glm::vec3 CameraView::ScreenToWorld(float x, float y, float depth) const {
    const float nx = mWidth > 0.0f ? x / mWidth * 2.0f - 1.0f : 0.0f;
    const float ny = mHeight > 0.0f ? 1.0f - y / mHeight * 2.0f : 0.0f;
    if (mOrthographic)
        return mPosition + Forward() * depth + Right() * (nx * mOrthographicSize * Aspect(*this)) +
               Up() * (ny * mOrthographicSize);
    const float halfHeight = TanHalfFov(*this) * depth;
    return mPosition + Forward() * depth + Right() * (nx * halfHeight * Aspect(*this)) +
           Up() * (ny * halfHeight);
}

bool CameraView::ScreenToPlane(float x, float y, const glm::vec3& point, const glm::vec3& normal,
                               glm::vec3& out) const {
    // Orthographic rays are parallel and start at the pixel's own point; perspective rays all
    // leave from the camera position.
    const glm::vec3 origin = mOrthographic ? ScreenToWorld(x, y, 0.0f) : mPosition;
    const glm::vec3 direction =
        mOrthographic ? Forward() : glm::normalize(ScreenToWorld(x, y, 1.0f) - mPosition);
    const float along = glm::dot(direction, normal);
    if (std::abs(along) < 1e-6f) return false;
    const float t = glm::dot(point - origin, normal) / along;
    if (t < 0.0f) return false;
    out = origin + direction * t;
    return true;
}

}  // namespace Kestrel
