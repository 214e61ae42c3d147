/*
 * Keeps the list of enabled cameras and does the matrix work that takes points between the world
 * and the screen. Enabling a camera lists it once, and disabling or destroying it takes it out, so
 * the raw pointers in the shared list do not outlive their cameras. The two point conversions
 * build their matrices afresh from the transform and fields at each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// The axes become the rows of the rotation, which is its inverse only when they are of unit length
// and at right angles to each other. The last column moves the eye itself to the origin.
glm::mat4 ViewFromAxes(const glm::vec3& position, const glm::vec3& right, const glm::vec3& up,
                       const glm::vec3& forward) {
    // GL looks down -z: forward maps to -z, so the scene keeps +x on the right.
    glm::mat4 view(1.0f);
    view[0][0] = right.x;
    view[1][0] = right.y;
    view[2][0] = right.z;
    view[0][1] = up.x;
    view[1][1] = up.y;
    view[2][1] = up.z;
    view[0][2] = -forward.x;
    view[1][2] = -forward.y;
    view[2][2] = -forward.z;
    view[3][0] = -glm::dot(right, position);
    view[3][1] = -glm::dot(up, position);
    view[3][2] = glm::dot(forward, position);
    return view;
}

void Camera::OnEnable() {
    if (std::find(sAll.begin(), sAll.end(), this) == sAll.end()) sAll.push_back(this);
}

void Camera::OnDisable() {
    Unlist();
}

Camera::~Camera() {
    Unlist();
}

void Camera::Unlist() {
    sAll.erase(std::remove(sAll.begin(), sAll.end(), this), sAll.end());
}

void Camera::SetBackgroundTexture(const std::string& path) {
    mBackgroundTexture = path;
    mClearFlags = path.empty() ? CameraClear::Color : CameraClear::Background;
}

void Camera::SetBackgroundColor(const glm::vec4& colour) {
    mBackgroundColor = colour;
    mClearFlags = CameraClear::Color;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = gameObject()->transform();
    const glm::quat r = t.Rotation();
    return ViewFromAxes(t.Position(), r * glm::vec3(1, 0, 0), r * glm::vec3(0, 1, 0), r * glm::vec3(0, 0, 1));
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // A zero near plane or an empty depth range would make the projection divide by zero.
    const float nearClip = std::max(mNearClip, 1e-4f);
    const float farClip = std::max(mFarClip, nearClip + 1e-3f);
    if (mOrthographic) {
        const float h = std::max(mOrthographicSize, 1e-4f);
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    const float fov = std::clamp(mFieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect, nearClip, farClip);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec2& pixel, float depth, const glm::vec2& screen) const {
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix(Aspect(screen.x, screen.y)) * ViewMatrix());
    // Pixel y runs down and NDC y runs up, hence the flip: on a 720x1280 screen, (0, 0) becomes
    // (-1, 1) and (360, 640) becomes (0, 0).
    const glm::vec2 ndc(2.0f * pixel.x / screen.x - 1.0f, 1.0f - 2.0f * pixel.y / screen.y);
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    const Transform& t = gameObject()->transform();
    const glm::vec3 forward = t.Forward();
    const glm::vec3 eye = t.Position();
    // The point on the ray through the pixel at `depth` along the camera's forward.
    const float da = glm::dot(a - eye, forward);
    const float db = glm::dot(b - eye, forward);
    if (std::abs(db - da) < 1e-6f) return a;
    // With da = 1, db = 11 and a depth of 6 the factor is 0.5, halfway between the planes; depths
    // outside the clip range extend the same line.
    return a + (b - a) * ((depth - da) / (db - da));
}

glm::vec2 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screen) const {
    const glm::vec4 clip =
        ProjectionMatrix(Aspect(screen.x, screen.y)) * ViewMatrix() * glm::vec4(world, 1.0f);
    // In perspective, w is the distance along forward, so a point level with the eye has no pixel
    // and the divide is avoided.
    if (std::abs(clip.w) < 1e-6f) return glm::vec2(0.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * screen.x, (1.0f - ndc.y) * 0.5f * screen.y};
}

}  // namespace engine
