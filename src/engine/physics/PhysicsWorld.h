#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/App.h"
#include "engine/core/Time.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// The physics world on Bullet. Scene objects take part through Rigidbody and Collider components;
// the world builds their Bullet objects when they become active, parks them when they turn
// inactive (an object taken again from a pool re-enters without allocating) and frees them when
// they are destroyed. Each fixed step: transforms of fixed colliders and kinematic bodies that
// moved are copied in, Bullet steps once, dynamic bodies write their placement back, and the
// pairs in contact are compared with those of the previous step to call OnTrigger* and
// OnCollision* Enter/Stay/Exit on the components of both objects. A pair whose object leaves the
// world ends without an Exit call, so no callback ever reaches an inactive or destroyed object.
class PhysicsWorld final : public FrameHook {
public:
    // Steps in the App's fixed-step phase.
    explicit PhysicsWorld(App& app);
    // Stepped by hand with Step (benchmarks, tools).
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world physics components join; the most recently made one that is still alive.
    static PhysicsWorld* Current();

    void Step(float dt = Time::kFixedDeltaTime);
    void OnFrame(FramePhase phase, float dt) override;

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);
    // Whether objects on two layers meet (all layers meet by default).
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // Two solid colliders are in contact while their closest points are at most this far apart
    // (0.01 by default, at most 0.018); triggers count only a real overlap.
    float ContactOffset() const;
    void SetContactOffset(float offset);

    size_t ObjectsInPlay() const;     // Bullet objects taking part now (parked ones excluded)
    size_t ContactPairCount() const;  // pairs in contact after the last step
    int64_t StepCount() const;
    // Bullet's world, for benchmarks that build a bare twin of the scene. Not for game code.
    btDiscreteDynamicsWorld* BulletWorld();
    // Called right before each Bullet step, once the engine has brought Bullet's world up to date
    // with the scene: a benchmark's twin records what each step starts from. One observer at a
    // time; nullptr removes it. Not for game code.
    using StepObserver = void (*)(void* user, const btDiscreteDynamicsWorld& world);
    void ObserveSteps(StepObserver observer, void* user);

    // Called by the components.
    void OnComponentEnabled(GameObject* object);
    void OnColliderDisabled(Collider* collider);
    void OnColliderDestroyed(Collider* collider);
    void OnBodyDisabled(Rigidbody* body);
    void OnBodyDestroyed(Rigidbody* body);
    // The Bullet body of a rigid body that is in play (built now if it was waiting), or nullptr.
    btRigidBody* BodyOf(Rigidbody* body);
    void ApplyBodyMode(Rigidbody* body);
    void TeleportBody(Rigidbody* body, const glm::vec3& position, const glm::quat& rotation);
    void MoveKinematic(Rigidbody* body, const glm::vec3& position, const glm::quat& rotation);

    struct Impl;

private:
    std::unique_ptr<Impl> mImpl;
    App* mApp = nullptr;
};

}  // namespace engine
