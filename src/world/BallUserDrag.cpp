/*
 * Turns a press on the scene into a camera target while the debug switch is on. The pointer
 * handler only records the press and wakes the component; the next Update consumes it and lets
 * Pick build a ray from the main camera. Raycast then walks the active scene tree and intersects
 * collider shapes with its own arithmetic, without asking the physics world. With no press
 * waiting, Update puts the component back to sleep.
 */
#include "world/BallUserDrag.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "framework/camera/CameraMgr.h"
#include "framework/debug/DebugMgr.h"
#include "world/WorldTags.h"

namespace Kestrel {

namespace {

float MaxAbs(const glm::vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// Distance along the unit ray to a sphere, or a negative value when it misses.
float RaySphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& centre, float radius) {
    const glm::vec3 oc = origin - centre;
    const float b = glm::dot(oc, dir);
    // Solves the quadratic with half of its linear term, which holds only for a unit direction.
    // Example: a centre 10 ahead with radius 2 gives b = -10, c = 96 and disc = 4, so the near hit
    // is at 10 - 2 = 8.
    const float c = glm::dot(oc, oc) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0.0f) return -1.0f;
    const float root = std::sqrt(disc);
    const float near = -b - root;
    return near >= 0.0f ? near : (-b + root >= 0.0f ? 0.0f : -1.0f);  // from inside: at once
}

// Distance along the unit ray to an oriented box, or a negative value when it misses.
float RayBox(const glm::vec3& origin, const glm::vec3& dir, const engine::Transform& t,
             const glm::vec3& centre, const glm::vec3& size) {
    const glm::quat inverse = glm::inverse(t.Rotation());
    const glm::vec3 scale = glm::abs(t.LossyScale());
    // The ray is turned into the box's axes but not scaled; the scale goes into the half size
    // instead, so the result stays a world distance.
    const glm::vec3 o = inverse * (origin - t.TransformPoint(centre));
    const glm::vec3 d = inverse * dir;
    const glm::vec3 half = size * scale * 0.5f;
    // Starting at 0 makes a ray from inside the box hit at distance 0 and rejects a box behind the
    // origin, whose leave value is negative.
    float enter = 0.0f, leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces can't be divided by its component: it misses when
        // it starts outside them, otherwise the axis sets no limit.
        if (std::abs(d[axis]) < 1e-8f) {
            if (std::abs(o[axis]) > half[axis]) return -1.0f;
            continue;
        }
        float a = (-half[axis] - o[axis]) / d[axis];
        float b = (half[axis] - o[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        // The box is hit where all three intervals overlap. Intervals 4 to 6 and 5 to 9 leave 5 to
        // 6, so the ray enters at 5; 4 to 6 and 7 to 9 leave nothing.
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) return -1.0f;
    }
    return enter;
}

float RayCollider(const glm::vec3& origin, const glm::vec3& dir, const engine::Collider& collider) {
    const engine::Transform& t = collider.gameObject()->transform();
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
        return RaySphere(origin, dir, t.TransformPoint(sphere->mCenter),
                         sphere->mRadius * MaxAbs(t.LossyScale()));
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
        return RayBox(origin, dir, t, box->mCenter, box->mSize);
    // A capsule is tested as a sphere around it: radius 0.5 and height 2 give a sphere of radius
    // 1, so rays passing close to its sides count as hits.
    if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider))
        return RaySphere(origin, dir, t.TransformPoint(capsule->mCenter),
                         std::max(capsule->mRadius, capsule->mHeight * 0.5f) * MaxAbs(t.LossyScale()));
    return -1.0f;
}

void Visit(engine::GameObject* object, int layer, const glm::vec3& origin, const glm::vec3& dir,
           float maxDistance, RaycastHit& best) {
    // An inactive object ends the walk for its whole subtree, while a layer mismatch skips only
    // the object's own colliders and its children are still visited.
    if (!object->ActiveInHierarchy()) return;
    if (object->Layer() == layer)
        for (const auto& component : object->Components()) {
            auto* collider = dynamic_cast<engine::Collider*>(component.get());
            if (!collider || !collider->Enabled()) continue;
            const float distance = RayCollider(origin, dir, *collider);
            // An empty best has distance 0, so the collider test has to admit the first hit. On
            // equal distances the one visited first stays.
            if (distance >= 0.0f && distance <= maxDistance && (!best.collider || distance < best.distance)) {
                best.collider = collider;
                best.distance = distance;
                best.point = origin + dir * distance;
            }
        }
    for (engine::GameObject* child : object->Children())
        Visit(child, layer, origin, dir, maxDistance, best);
}

}  // namespace

bool BallUserDrag::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layer,
                           RaycastHit& hit) {
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN, and a zero direction is refused before the division
    // below.
    if (!(length > 1e-8f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
    RaycastHit best;
    const glm::vec3 dir = direction / length;
    for (engine::GameObject* root : engine::Scene::Active().Roots())
        Visit(root, layer, origin, dir, maxDistance, best);
    if (!best.collider) return false;
    // Written only on success, so after a miss the caller's record keeps its earlier hit.
    hit = best;
    return true;
}

void BallUserDrag::OnEnable() {
    engine::Input::Instance().OnScenePointer.Add(this, &BallUserDrag::OnScenePointer);
}

void BallUserDrag::OnDisable() {
    engine::Input::Instance().OnScenePointer.Remove(this, &BallUserDrag::OnScenePointer);
    // Drops a waiting press, so it is not acted on after the component is enabled again.
    mPressed = false;
}

void BallUserDrag::OnScenePointer(const engine::PointerEvent& e) {
    if (e.mPointerId != 0 || e.mPhase != engine::PointerEvent::Phase::Down) return;
    mPressed = true;
    // Of several presses before the next Update, the last position wins.
    mPressAt = e.mPosition;
    WakeFrames();
}

void BallUserDrag::Update() {
    const bool pressed = mPressed;
    // Reset before the debug test, so a press made with the switch off is used up and does not
    // pick later.
    mPressed = false;
    if (!pressed) {
        SleepFrames();  // until the next press on the scene
        return;
    }
    if (!DebugMgr::IsDebug) return;
    Pick(mPressAt.x, mPressAt.y);
}

bool BallUserDrag::Pick(float x, float y) {
    CameraMgr* camera = CameraMgr::Instance();
    if (!camera->mCamera) return false;
    const CameraView view = camera->MainView();
    // In a perspective view all rays start at the camera. In an orthographic one they are
    // parallel, so the pixel decides the origin and the camera's forward axis gives the direction.
    const glm::vec3 origin = view.mOrthographic ? view.ScreenToWorld(x, y, 0.0f) : view.mPosition;
    const glm::vec3 direction =
        view.ScreenToWorld(x, y, 1.0f) - (view.mOrthographic ? origin : view.mPosition);
    if (!Raycast(origin, view.mOrthographic ? view.Forward() : direction, mCheckDis, int(LayerEnums::Equip),
                 mHit))
        return false;
    camera->mCameraFollow = &mHit.collider->gameObject()->transform();
    return true;
}

}  // namespace Kestrel
