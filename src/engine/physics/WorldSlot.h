#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/ContactFilter.h"
#include "engine/physics/ShapeData.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::bullet {

// The rigid-body values a body was last set up with (raw field values, compared each step).
struct BodySettings {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    uint32_t constraints = 0;
    bool useGravity = true;
    bool kinematic = false;
    bool continuous = false;
    bool operator==(const BodySettings&) const = default;
};

struct Slot;

// One Bullet object of the engine's world: a rigid body with the colliders of its object, or a
// fixed collider. Referred to by index and generation; the generation changes whenever the
// object leaves play, so contact pairs that name an old generation are stale.
struct alignas(64) Slot {
    // The first cache line holds what contact reporting reads.
    uint32_t generation = 1;
    bool used = false;
    bool parked = false;
    bool inWorld = false;  // its Bullet object is in the Bullet world
    bool trigger = false;  // its colliders report overlaps and push nothing
    GameObject* object = nullptr;
    glm::vec3 velocity{0.0f};                  // linear velocity before the last step
    uint32_t listenersCheckedAt = UINT32_MAX;  // step of the last look at the component count
    // The object's components that may listen to contacts (not its colliders and rigid body),
    // refreshed when its number of components changes (components only go with their object).
    std::vector<Component*> listeners;
    uint32_t listenersOf = UINT32_MAX;

    bool kinematicMoved = false;  // moved by MovePosition this step: write the transform back
    bool needsRebuild = false;    // one of its colliders went away
    Category category = Category::Parked;
    int32_t listIndex = -1;         // place in the world's list of bodies or fixed colliders in play
    Rigidbody* body = nullptr;      // body slots
    Collider* collider = nullptr;   // fixed collider slots
    std::vector<Collider*> parts;   // the colliders its shape was built from
    std::vector<ColliderKey> keys;  // their values at that time
    uint64_t stamp = 0;             // the transform's hierarchy stamp last synced
    int layer = 0;
    glm::vec3 scale{1.0f};
    BodySettings applied;
    // The parent's placement, kept while it does not move, for writing a body's placement back.
    const Transform* parentSeen = nullptr;
    uint64_t parentStamp = 0;
    glm::mat4 parentInverse{1.0f};
    glm::quat parentRotationInverse{1.0f, 0.0f, 0.0f, 0.0f};
    // Destroyed in reverse order: the object first, then what it points into.
    std::vector<ShapeData> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btCollisionObject> bulletObject;

    bool IsBody() const { return body != nullptr; }
    btRigidBody* Rigid() const { return body ? static_cast<btRigidBody*>(bulletObject.get()) : nullptr; }
};

inline uint64_t SlotKey(int32_t index, uint32_t generation) {
    return (uint64_t(uint32_t(index)) << 32) | generation;
}
inline int32_t KeyIndex(uint64_t key) {
    return int32_t(key >> 32);
}
inline uint32_t KeyGeneration(uint64_t key) {
    return uint32_t(key & 0xffffffffu);
}

inline bool SlotInPlay(const std::vector<Slot>& slots, uint64_t key) {
    const int32_t index = KeyIndex(key);
    if (index < 0 || size_t(index) >= slots.size()) return false;
    const Slot& s = slots[size_t(index)];
    return s.used && !s.parked && s.generation == KeyGeneration(key);
}

}  // namespace engine::bullet
