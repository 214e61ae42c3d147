#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/log/OrnLog.h"
#include "framework/log/TypeName.h"

namespace Kestrel::Util {

// Sets the render layer of `obj` and of all its descendants.
void SetLayerRecursively(engine::GameObject* obj, int layer);

// The T on `go`, added when missing.
template <class T>
T* AddMissingComponent(engine::GameObject* go) {
    if (!go) return nullptr;
    if (T* existing = go->GetComponent<T>()) return existing;
    return go->AddComponent<T>();
}
template <class T>
T* AddMissingComponent(engine::Component* component) {
    return component ? AddMissingComponent<T>(component->gameObject()) : nullptr;
}

// The T on the child of `obj` at path `target`, or null.
template <class T>
T* GetChildControl(engine::GameObject* obj, std::string_view target) {
    engine::GameObject* child = obj ? obj->Find(target) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

// A new scene object named after T carrying a new T.
template <class T>
T* NewComWithGO() {
    return engine::GameObject::Create(ClassName<T>())->template AddComponent<T>();
}

// A shallow copy (table rows are copied this way).
template <class T>
std::shared_ptr<T> MemberwiseCopy(const T& obj) {
    return std::make_shared<T>(obj);
}

// The quadratic Bézier point for `t` (not clamped).
glm::vec3 GetBezierPoint(const glm::vec3& start, const glm::vec3& end, const glm::vec3& center, float t);

// `pos1` turned about `centerPos` by `angle` degrees: in the horizontal plane with `yAxis`, else
// in the x-y plane; the remaining coordinate is the centre's.
glm::vec3 GetRotPos(const glm::vec3& pos1, const glm::vec3& centerPos, float angle, bool yAxis);

// Turns `trans` to face `forward` with `up` as up. With `fixUp` the forward direction is kept
// exactly and up is made perpendicular to it; otherwise up is exact and forward is corrected.
void UpLookRotationByDir(engine::Transform* trans, const glm::vec3& up, const glm::vec3& forward, bool fixUp);
// The same with directions from `trans` to two points.
void UpLookRotation(engine::Transform* trans, const glm::vec3& upPoint, const glm::vec3& forwardPoint,
                    bool fixUp);

// Log lines tagged with the component's type name.
void Log(const engine::Component* component, std::string_view msg);
void LogWarning(const engine::Component* component, std::string_view msg);

}  // namespace Kestrel::Util
