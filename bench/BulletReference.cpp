/*
 * Builds a second, plain Bullet world out of the objects of an engine physics world, so that the
 * same scene can be stepped without the engine around it. Construction clones shapes and copies
 * objects into the new world, and Step advances it and gathers the touching pairs. For a replay,
 * Record appends the state of the mirrored world's non-static bodies, and StartStep puts one
 * recorded state onto the copies, after which Step runs from it. The map from source body to copy
 * ties the two together: Record adds bodies it has not met, and StartStep looks the copies up
 * there.
 */
#include "BulletReference.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include "engine/physics/PhysicsWorld.h"

namespace bench {
namespace {

// Plain Bullet groups that pair the same kinds of objects as the engine's filter does.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
// Bullet's default filter pairs two objects only when each one's mask holds the other's group, so
// a narrow mask on one side is enough to prevent a pair.
constexpr int kFixedGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

}  // namespace

// The world settings go in before the first object. The contact list gets its room here because
// Step clears it without giving up the capacity, so steps with up to 4096 pairs do not allocate
// for it.
BareBulletWorld::BareBulletWorld(engine::PhysicsWorld& mirrored) {
    mWorld = std::make_unique<btDiscreteDynamicsWorld>(&mDispatcher, mBroadphase.get(), &mSolver, &mConfig);
    engine::bullet::ApplyWorldSettings(*mWorld);
    const btCollisionObjectArray& objects = mirrored.BulletWorld()->getCollisionObjectArray();
    mContacts.reserve(4096);
    for (int i = 0; i < objects.size(); ++i)
        Mirror(objects[i]);
}

// Objects leave the world while they still exist, as the world holds plain pointers to them. The
// upcast gives null for ghosts and plain collision objects, which need the general removal call.
BareBulletWorld::~BareBulletWorld() {
    for (auto& object : mObjects) {
        if (btRigidBody* body = btRigidBody::upcast(object.get()))
            mWorld->removeRigidBody(body);
        else
            mWorld->removeCollisionObject(object.get());
    }
}

// Returns a borrowed pointer: mShapes owns the copy, and the shape has to live as long as the
// object using it.
btCollisionShape* BareBulletWorld::Clone(const btCollisionShape* shape) {
    std::unique_ptr<btCollisionShape> copy;
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            copy = std::make_unique<btSphereShape>(static_cast<const btSphereShape*>(shape)->getRadius());
            break;
        case BOX_SHAPE_PROXYTYPE:
            // The box constructor takes half extents that include the margin and subtracts it
            // itself; passing the extents without margin would shrink the copy.
            copy = std::make_unique<btBoxShape>(
                static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            // The constructors want the full length of the cylinder between the caps, while Bullet
            // reports half of it: a half height of 1 with radius 0.5 gives h = 2, and 3 from tip
            // to tip.
            const btScalar r = capsule->getRadius(), h = 2 * capsule->getHalfHeight();
            if (capsule->getUpAxis() == 0)
                copy = std::make_unique<btCapsuleShapeX>(r, h);
            else if (capsule->getUpAxis() == 2)
                copy = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                copy = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            // The mesh arrays are shared with the mirrored world, which outlives the reference.
            auto* mesh = const_cast<btStridingMeshInterface*>(
                static_cast<const btBvhTriangleMeshShape*>(shape)->getMeshInterface());
            // Only the triangle data is shared; the copy builds its own bounding volume tree, with
            // quantized compression on.
            copy = std::make_unique<btBvhTriangleMeshShape>(mesh, true);
            break;
        }
        // A compound does not own its children, so the recursive call stores each of them in
        // mShapes, ahead of the compound itself.
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            auto out = std::make_unique<btCompoundShape>(true, compound->getNumChildShapes());
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                out->addChildShape(compound->getChildTransform(i), Clone(compound->getChildShape(i)));
            copy = std::move(out);
            break;
        }
        // Any other shape type becomes an empty shape, which touches nothing.
        default:
            copy = std::make_unique<btEmptyShape>();
            break;
    }
    mShapes.push_back(std::move(copy));
    return mShapes.back().get();
}

// Copies one object into this world. Rigid bodies also enter mCopies, which makes them replayable;
// the rest become a ghost (trigger) or a plain collision object and keep the pose they have now.
void BareBulletWorld::Mirror(const btCollisionObject* source) {
    btCollisionShape* shape = Clone(source->getCollisionShape());
    const bool trigger = source->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (const btRigidBody* body = btRigidBody::upcast(source)) {
        const bool kinematic = body->isKinematicObject();
        // Bullet stores the inverse mass: 0.5 gives a mass of 2. An inverse of 0 means immovable
        // and must stay 0 instead of being divided by.
        const btScalar mass = kinematic || body->getInvMass() == 0 ? 0 : 1 / body->getInvMass();
        btVector3 inertia(0, 0, 0);
        // Bullet asserts when an empty shape is asked for its inertia, so that case keeps zero.
        if (mass > 0 && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
            shape->calculateLocalInertia(mass, inertia);
        mMotionStates.push_back(std::make_unique<btDefaultMotionState>(body->getWorldTransform()));
        btRigidBody::btRigidBodyConstructionInfo info(mass, mMotionStates.back().get(), shape, inertia);
        info.m_friction = body->getFriction();
        info.m_restitution = body->getRestitution();
        info.m_linearDamping = body->getLinearDamping();
        info.m_angularDamping = body->getAngularDamping();
        info.m_linearSleepingThreshold = body->getLinearSleepingThreshold();
        info.m_angularSleepingThreshold = body->getAngularSleepingThreshold();
        auto copy = std::make_unique<btRigidBody>(info);
        copy->setFlags(body->getFlags());
        copy->setLinearFactor(body->getLinearFactor());
        copy->setAngularFactor(body->getAngularFactor());
        copy->setCcdMotionThreshold(body->getCcdMotionThreshold());
        copy->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
        if (trigger)
            copy->setCollisionFlags(copy->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        btRigidBody* raw = copy.get();
        mCopies[source] = {raw, true, 0};
        if (kinematic) {
            raw->setCollisionFlags(raw->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Set before the body is added: addRigidBody puts a static body to sleep, and a zero
            // mass marks it static, but this state resists that change.
            raw->setActivationState(DISABLE_DEACTIVATION);
            mWorld->addRigidBody(raw, kKinematicGroup,
                                 kDynamicGroup | kTriggerGroup | (trigger ? kFixedGroup : 0));
        } else {
            mWorld->addRigidBody(raw, kDynamicGroup, btBroadphaseProxy::AllFilter);
            // Has to follow addRigidBody, which may overwrite a body's gravity with the world's.
            raw->setGravity(body->getGravity());
            raw->setLinearVelocity(body->getLinearVelocity());
            mDynamic.push_back(raw);
        }
        mPairs.emplace_back(source, raw);
        mObjects.push_back(std::move(copy));
        return;
    }
    std::unique_ptr<btCollisionObject> copy;
    if (trigger)
        copy = std::make_unique<btGhostObject>();
    else
        copy = std::make_unique<btCollisionObject>();
    copy->setCollisionShape(shape);
    copy->setWorldTransform(source->getWorldTransform());
    copy->setFriction(source->getFriction());
    copy->setRestitution(source->getRestitution());
    copy->setCollisionFlags(source->getCollisionFlags());
    // Fixed objects accept moving bodies only and triggers accept moving and kinematic ones, so
    // pairs within the scenery never reach the narrow phase.
    if (trigger)
        mWorld->addCollisionObject(copy.get(), kTriggerGroup, kDynamicGroup | kKinematicGroup);
    else
        mWorld->addCollisionObject(copy.get(), kFixedGroup, kDynamicGroup);
    engine::bullet::MakeStaticAsleep(*copy);
    mPairs.emplace_back(source, copy.get());
    mObjects.push_back(std::move(copy));
}

// Advances the world once and rebuilds mContacts, with at most one entry per manifold however many
// points it has. Solid pairs count up to and including the contact offset, triggers only when they
// really overlap: with an offset of 0.01, a gap of 0.005 is a contact between solids but not with
// a trigger.
void BareBulletWorld::Step(float dt) {
    engine::bullet::StepOnce(*mWorld, dt);
    mContacts.clear();
    const int manifolds = mDispatcher.getNumManifolds();
    const btScalar offset = mDispatcher.ContactOffset();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = mDispatcher.getManifoldByIndexInternal(m);
        // The flags of both bodies are joined, so one trigger is enough to make the pair a trigger
        // pair.
        const bool trigger =
            (manifold->getBody0()->getCollisionFlags() | manifold->getBody1()->getCollisionFlags()) &
            btCollisionObject::CF_NO_CONTACT_RESPONSE;
        const btScalar limit = trigger ? btScalar(0) : offset;
        for (int p = 0; p < manifold->getNumContacts(); ++p)
            if (trigger ? manifold->getContactPoint(p).getDistance() < limit
                        : manifold->getContactPoint(p).getDistance() <= limit) {
                mContacts.emplace_back(manifold->getBody0(), manifold->getBody1());
                break;
            }
    }
}

// Appends one step to a flat list, with mStepStarts holding where each step begins. Steps of 3 and
// 4 bodies give starts 0 and 3 and a list of 7, so the second step spans entries 3 to 6. The
// source pointer is only a lookup key during replay and is not dereferenced there.
void BareBulletWorld::Record(const btDiscreteDynamicsWorld& mirrored) {
    mStepStarts.push_back(uint32_t(mRecorded.size()));
    const btAlignedObjectArray<btRigidBody*>& bodies = mirrored.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        const btRigidBody* body = bodies[i];
        // A body made since the last step is copied while it exists.
        if (!mCopies.count(body)) Mirror(body);
        const btTransform& t = body->getWorldTransform();
        const btTransform& it = body->getInterpolationWorldTransform();
        mRecorded.push_back({body, t.getRotation(), it.getRotation(), t.getOrigin(), it.getOrigin(),
                             body->getLinearVelocity(), body->getAngularVelocity(), body->getTotalForce(),
                             body->getTotalTorque(), body->getInvInertiaDiagLocal(), body->getInvMass(),
                             body->getDeactivationTime(), body->getActivationState(),
                             body->getCollisionFlags()});
    }
}

// Drops the recorded states only; the copies stay in the world and in mCopies.
void BareBulletWorld::ClearRecording() {
    mRecorded.clear();
    mStepStarts.clear();
}

// Added as the engine adds its bodies: as a moving body, kinematic after that, paired by the
// groups of its kind.
void BareBulletWorld::AddCopy(Copy& copy, int flags) {
    btRigidBody* body = copy.body;
    const bool kinematic = flags & btCollisionObject::CF_KINEMATIC_OBJECT;
    const bool trigger = flags & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // addRigidBody lists a body among the non-static ones only while its static flag is clear, so
    // both kind flags are held back until it is in, and the full set is restored afterwards.
    body->setCollisionFlags(flags &
                            ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    if (kinematic)
        mWorld->addRigidBody(body, kKinematicGroup,
                             kDynamicGroup | kTriggerGroup | (trigger ? kFixedGroup : 0));
    else
        mWorld->addRigidBody(body, kDynamicGroup, btBroadphaseProxy::AllFilter);
    body->setCollisionFlags(flags);
    copy.inWorld = true;
}

// Puts the copies into the state recorded for one step, ready for Step; an index outside the
// recording changes nothing. A copy without an entry in that step leaves the world but stays in
// mCopies, so a later step can bring it back.
void BareBulletWorld::StartStep(int recorded) {
    if (recorded < 0 || recorded >= RecordedSteps()) return;
    // A fresh stamp marks the copies this call touches, so the closing loop can tell the others
    // apart without resetting them first.
    ++mReplayStamp;
    const size_t end =
        size_t(recorded + 1) < mStepStarts.size() ? mStepStarts[size_t(recorded + 1)] : mRecorded.size();
    for (size_t i = mStepStarts[size_t(recorded)]; i < end; ++i) {
        const BodyState& state = mRecorded[i];
        Copy& copy = mCopies.at(state.source);
        btRigidBody* body = copy.body;
        copy.seenAt = mReplayStamp;
        const int kindFlags =
            btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // The collision groups are fixed when a body is added, so a change of kind means taking it
        // out and adding it again below.
        if (copy.inWorld && (body->getCollisionFlags() & kindFlags) != (state.flags & kindFlags)) {
            mWorld->removeRigidBody(body);
            copy.inWorld = false;
        }
        if (body->getInvMass() != state.invMass || body->getInvInertiaDiagLocal() != state.invInertia) {
            const btVector3& inv = state.invInertia;
            // Turns inverses back into masses, with 0 kept as 0: an inverse mass of 4 becomes
            // 0.25.
            body->setMassProps(state.invMass > 0 ? 1 / state.invMass : 0,
                               btVector3(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                                         inv.z() > 0 ? 1 / inv.z() : 0));
            body->updateInertiaTensor();
        }
        if (!copy.inWorld) AddCopy(copy, state.flags);
        // Needed for copies that stayed in the world too, since setMassProps switches the static
        // flag according to the mass.
        body->setCollisionFlags(state.flags);
        body->setWorldTransform(btTransform(state.rotation, state.position));
        body->setInterpolationWorldTransform(
            btTransform(state.interpolationRotation, state.interpolationPosition));
        // Bullet reads a kinematic body's pose back from its motion state when stepping, so a
        // stale one would undo the placement above.
        if (btMotionState* motion = body->getMotionState())
            motion->setWorldTransform(body->getWorldTransform());
        body->setLinearVelocity(state.linear);
        body->setAngularVelocity(state.angular);
        // Applied forces add up, so leftovers go before the recorded totals come in.
        body->clearForces();
        body->applyCentralForce(state.force);
        body->applyTorque(state.torque);
        // The forced call is needed because setActivationState leaves a body that has deactivation
        // disabled as it is.
        body->forceActivationState(state.activation);
        body->setDeactivationTime(state.deactivationTime);
    }
    // What the mirrored world took out of play before this step waits out of this one too.
    for (auto& [source, copy] : mCopies)
        if (copy.inWorld && copy.seenAt != mReplayStamp) {
            mWorld->removeRigidBody(copy.body);
            copy.inWorld = false;
        }
}

// Moves a body at once, keeping its rotation and stopping it. World pose, interpolation pose and
// motion state change together so that none still holds the old place. The body must have a motion
// state, as those made by Mirror do; the forced activation wakes it even if it was asleep.
void BareBulletWorld::Teleport(btRigidBody* body, const glm::vec3& position) {
    btTransform t = body->getWorldTransform();
    t.setOrigin(btVector3(position.x, position.y, position.z));
    body->setWorldTransform(t);
    body->setInterpolationWorldTransform(t);
    body->getMotionState()->setWorldTransform(t);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->activate(true);
}

}  // namespace bench
