#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine::bullet {

// The Bullet set-up the engine's world uses, shared with the bare reference world of the physics
// benchmarks so that both simulate the same way and a ratio between them measures only the layer.
inline constexpr float kFixedStep = 0.02f;
inline constexpr float kGravityY = -9.81f;
inline constexpr float kSleepLinear = 0.1f;   // m/s below which a body may fall asleep
inline constexpr float kSleepAngular = 0.1f;  // rad/s
// The broadphase covers this cube around the origin (objects beyond it still collide, but
// crowd its border) and holds this many objects at once.
inline constexpr float kWorldHalfExtent = 5000.0f;
inline constexpr unsigned kMaxObjects = 8192;
// Two solid shapes are in contact while their closest points are at most this far apart, so a
// resting or rolling body reports its contact on every step instead of only on the steps the
// solver leaves it a hair inside. Triggers count only a real overlap.
inline constexpr float kDefaultContactOffset = 0.01f;
// Bullet keeps contact points up to this distance; the offset must lie below it.
inline constexpr float kContactBreakingThreshold = 0.02f;
// The solver stops iterating once no contact changes a velocity by more than this (m/s) in an
// iteration: a resting heap converges in a few of its iterations, and the rest changed nothing
// that mattered.
inline constexpr float kSolverResidual = 0.001f;

// A sweep-and-prune broadphase with preallocated handles: adding and removing objects (pooled
// objects leaving and re-entering the world) never allocates, unlike the tree broadphase.
std::unique_ptr<btBroadphaseInterface> MakeBroadphase();

// The sequential-impulse solver with its work arrays sized for a full board up front, so a new
// record number of contacts does not grow them in the middle of play.
class PresizedSolver final : public btSequentialImpulseConstraintSolver {
public:
    explicit PresizedSolver(int contacts = 2048, int bodies = 1024);
};

// Gravity, no per-step bounds refresh of sleeping and static objects (the engine refreshes a
// static object's bounds when it moves), the solver's early stop and averaged surface values for
// every contact.
void ApplyWorldSettings(btDiscreteDynamicsWorld& world);

// The narrowphase dispatcher of both worlds: contact points for every pair whose closest points are
// up to the contact offset apart (sphere pairs included, which Bullet otherwise adds only while they
// overlap), kept up to kContactBreakingThreshold for every shape size (the relative threshold, a
// fraction of the smaller shape, is switched off). A sphere meets a box or a capsule through an
// exact closed form (SphereNarrowphase.h) instead of Bullet's general GJK and EPA.
class OffsetDispatcher : public btCollisionDispatcher {
public:
    explicit OffsetDispatcher(btCollisionConfiguration* config);
    float ContactOffset() const { return mContactOffset; }
    // Clamped to [0, 0.9 × kContactBreakingThreshold]: points farther apart would not be kept.
    void SetContactOffset(float offset);

private:
    float mContactOffset = kDefaultContactOffset;
};

// Per-body settings both worlds give a new body: a sphere skips Bullet's gyroscopic term, which is
// zero for inertia that is the same about every axis and costs a solve per body per step.
void ApplyBodySettings(btRigidBody& body);

// Static colliders sleep, so a resting body next to them costs nothing until it wakes.
void MakeStaticAsleep(btCollisionObject& object);

// The common engines' linear drag (v ← v / (1 + drag·dt) per step) as Bullet's damping factor.
float DragToDamping(float drag, float dt = kFixedStep);

// Steps exactly one fixed step of `dt` seconds.
inline void StepOnce(btDiscreteDynamicsWorld& world, float dt) {
    world.stepSimulation(dt, 0, dt);
}

}  // namespace engine::bullet
