#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/BulletSetup.h"

namespace engine {
class PhysicsWorld;
}

namespace bench {

// The bare Bullet reference of the physics benchmarks: a plain Bullet world with the same set-up
// as the engine's (broadphase, solver, world settings), holding a copy of every object an engine
// world has in play (shapes, placements, masses, damping, surfaces, triggers, kinematic flags),
// paired by plain group masks, stepped with the same fixed step and reading its contact
// manifolds once per step. Benchmarks compare the engine (or the whole game frame) against it.
class BareBulletWorld {
public:
    explicit BareBulletWorld(engine::PhysicsWorld& mirrored);
    ~BareBulletWorld();
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    // One step, then one pass over the manifolds collecting the pairs in contact (solid pairs
    // within the contact offset, triggers overlapping), as the engine's world does.
    void Step(float dt = engine::bullet::kFixedStep);
    size_t ContactsLastStep() const { return mContacts.size(); }

    // The dynamic bodies, in the order of the mirrored world, for respawn rules.
    const std::vector<btRigidBody*>& DynamicBodies() const { return mDynamic; }
    static void Teleport(btRigidBody* body, const glm::vec3& position);
    btDiscreteDynamicsWorld& World() { return *mWorld; }

    // Replaying the mirrored world step by step: Record, called right before each of its steps
    // (PhysicsWorld::ObserveSteps), keeps what its moving bodies start the step from (which of them
    // are in play, kinematic or not, placements, velocities, forces, sleep); StartStep(k) puts
    // this world's bodies into the state recorded before the mirrored world's k-th step since the
    // last ClearRecording. Stepped from there, this world simulates what the mirrored one did,
    // balls leaving, waiting and coming back included.
    void Record(const btDiscreteDynamicsWorld& mirrored);
    void ClearRecording();
    int RecordedSteps() const { return int(mStepStarts.size()); }
    void StartStep(int recorded);

private:
    // A moving body as it stood right before a step.
    struct BodyState {
        const btCollisionObject* source;
        btQuaternion rotation, interpolationRotation;
        btVector3 position, interpolationPosition;
        btVector3 linear, angular, force, torque, invInertia;
        btScalar invMass;
        float deactivationTime;
        int activation;
        int flags;
    };
    struct Copy {
        btRigidBody* body;
        bool inWorld;
        uint32_t seenAt;
    };

    btCollisionShape* Clone(const btCollisionShape* shape);
    void Mirror(const btCollisionObject* source);
    void AddCopy(Copy& copy, int flags);

    btDefaultCollisionConfiguration mConfig;
    engine::bullet::OffsetDispatcher mDispatcher{&mConfig};
    std::unique_ptr<btBroadphaseInterface> mBroadphase = engine::bullet::MakeBroadphase();
    engine::bullet::PresizedSolver mSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> mWorld;
    std::vector<std::unique_ptr<btCollisionShape>> mShapes;
    std::vector<std::unique_ptr<btMotionState>> mMotionStates;
    std::vector<std::unique_ptr<btCollisionObject>> mObjects;
    std::vector<btRigidBody*> mDynamic;
    // Each copy beside its original.
    std::vector<std::pair<const btCollisionObject*, btCollisionObject*>> mPairs;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> mContacts;
    // The replay's copies of moving bodies by their originals, and the recording.
    std::unordered_map<const btCollisionObject*, Copy> mCopies;
    std::vector<BodyState> mRecorded;
    std::vector<uint32_t> mStepStarts;
    uint32_t mReplayStamp = 0;
};

}  // namespace bench
