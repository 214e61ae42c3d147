/*
 * Keeps a Bullet dynamics world in step with the scene's Rigidbody and Collider components, which
 * refer to their Bullet objects by slot index. Enabling or disabling a component queues its
 * GameObject, and Resolve later decides whether its colliders form one moving body or stand alone
 * as fixed objects. A step resolves that queue, copies edited values and moved transforms into
 * Bullet, simulates, writes moved bodies back to their transforms, then collects and dispatches
 * contacts. Slots outlive deactivation: parked ones leave the world but keep their Bullet objects.
 * Rebuilds found during the sync wait until its loops are done, because they reorder the lists
 * being walked.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletAllocCounter.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletSetup.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldSlot.h"

namespace engine {

using namespace bullet;

namespace {

// The world constructed last. A destructor clears this only if it still points to that same world,
// so destroying an older world leaves a newer one current.
PhysicsWorld* gCurrent = nullptr;

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

// Reads a transform in a form Bullet can take. The rotation comes back with unit length, or as
// identity if its length is near zero or not finite, and a non-finite position becomes the origin.
// The scale is passed on unchecked.
Pose WorldPose(const GameObject* object) {
    const Transform& t = object->transform();
    glm::quat rotation = t.Rotation();
    const float length = glm::length(rotation);
    rotation = length > 1e-6f && std::isfinite(length) ? rotation / length : glm::quat(1, 0, 0, 0);
    glm::vec3 position = t.Position();
    if (!IsFinite(position)) position = glm::vec3(0.0f);
    return {position, rotation, t.LossyScale()};
}

// A fixed collider has no compound to hold its centre, so the offset goes into the placement
// itself: scaled first, then rotated. Centre (1,0,0) with scale (2,1,1) and a quarter turn about Z
// moves the object by (0,2,0).
btTransform FixedTransform(const Pose& pose, const Collider* collider) {
    const glm::vec3 offset = pose.rotation * (collider->mCenter * pose.scale);
    return MakeTransform(pose.position + offset, pose.rotation);
}

// Copies the raw public fields, including an invalid mass. SaneMass corrects the mass only where
// it reaches Bullet, so comparisons with the applied settings see exactly what the user wrote.
BodySettings ReadSettings(const Rigidbody* body) {
    BodySettings s;
    s.mass = body->mMass;
    s.drag = body->mDrag;
    s.angularDrag = body->mAngularDrag;
    s.constraints = uint32_t(body->mConstraints);
    s.useGravity = body->mUseGravity;
    s.kinematic = body->mIsKinematic;
    s.continuous = body->mContinuous;
    return s;
}

// Compares bit patterns because NaN never equals itself with ==. A NaN mass would otherwise look
// like a new edit at every step and be applied and logged again each time.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameSettings(const BodySettings& a, const BodySettings& b) {
    return SameBits(a.mass, b.mass) && SameBits(a.drag, b.drag) && SameBits(a.angularDrag, b.angularDrag) &&
           a.constraints == b.constraints && a.useGravity == b.useGravity && a.kinematic == b.kinematic &&
           a.continuous == b.continuous;
}

// Gives Bullet a positive mass in every case, since a mass of zero would make the body static.
// 0.00001 is raised to 0.0001, while 0, -3, NaN and infinity all become 1. Callers that run
// repeatedly on the same value pass log = false.
float SaneMass(float mass, const GameObject* object, bool log = true) {
    if (std::isfinite(mass) && mass > 0.0f) return std::max(mass, 1e-4f);
    if (log)
        Log::Warn("rigid body on '{}': mMass must be positive and finite, got {}; using 1",
                  object ? object->Name() : std::string("?"), mass);
    return 1.0f;
}

}  // namespace

// Members are constructed in declaration order. The world takes pointers to the configuration,
// dispatcher, broadphase and solver, so these must stay declared before it; the layer matrix
// likewise precedes the dispatcher and the filter that refers to it.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    LayerMatrix layers;
    EngineDispatcher dispatcher{&config};
    std::unique_ptr<btBroadphaseInterface> broadphase = MakeBroadphase();
    PresizedSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, broadphase.get(), &solver, &config};
    BroadphaseFilter filter{layers};
    // Counts the objects now in the Bullet world and is compared with kMaxObjects. The flag of the
    // same name in Slot says whether one slot is among them.
    size_t inWorld = 0;
    bool warnedFull = false;

    std::vector<Slot> slots;
    // Indices of released slots, taken again last in, first out. Components and Bullet objects
    // store slot indices, so slots are never moved or erased from the vector.
    std::vector<int32_t> freeSlots;
    std::vector<GameObject*> dirty;
    // Resolve's list of the colliders that should make up a body. It is a member so that its
    // capacity is reused from call to call.
    std::vector<Collider*> scratchParts;
    ContactTracker contacts;
    int64_t steps = 0;
    PhysicsWorld::StepObserver observer = nullptr;
    void* observerUser = nullptr;

    // What is in play, in compact lists so the per-step checks touch little memory: bodies are
    // checked in full every step; fixed colliders have their placement checked every step and
    // their values and layer a few at a time.
    struct FixedWatch {
        const Transform* transform;
        uint64_t stamp;
        int32_t slot;
    };
    // Spreads the value checks over several steps: with 200 fixed colliders, one full round takes
    // 13 steps.
    static constexpr size_t kFixedValueChecksPerStep = 16;
    std::vector<int32_t> bodyList;
    std::vector<FixedWatch> fixedList;
    size_t fixedCursor = 0;
    uint64_t fixedMovesSeen = ~uint64_t(0);  // Transform::MirroredChanges() at the last look
    // Slots whose shapes must be built again, collected by SyncBodies and SyncFixed and handled at
    // the end of Sync.
    std::vector<int32_t> pendingRebuild;

    // The filter has to be in place before the first object enters, as pairs are decided on
    // insertion. The reserved capacities only delay the first allocations; the lists may grow past
    // them.
    Impl() {
        ApplyWorldSettings(world);
        broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        slots.reserve(64);
        dirty.reserve(64);
        bodyList.reserve(64);
        fixedList.reserve(256);
        pendingRebuild.reserve(16);
    }

    void EnterList(Slot& s, int32_t index) {
        if (s.body) {
            s.listIndex = int32_t(bodyList.size());
            bodyList.push_back(index);
        } else {
            s.listIndex = int32_t(fixedList.size());
            fixedList.push_back({&s.object->transform(), s.stamp, index});
            s.object->transform().MarkMirroredChain();
            fixedMovesSeen = ~uint64_t(0);  // look at it at the next step
        }
    }

    // Removes the entry in constant time by moving the last one into its place and correcting that
    // slot's listIndex. Removing slot 4 from [4, 7, 9] leaves [9, 7], with slot 9 now at position
    // 0. This changes the order, so it must not happen while a loop walks the same list. The
    // choice of list depends on s.body, which therefore must not change while the slot is listed.
    void LeaveList(Slot& s) {
        if (s.listIndex < 0) return;
        const size_t at = size_t(s.listIndex);
        if (s.body) {
            bodyList[at] = bodyList.back();
            bodyList.pop_back();
            if (at < bodyList.size()) slots[size_t(bodyList[at])].listIndex = int32_t(at);
        } else {
            fixedList[at] = fixedList.back();
            fixedList.pop_back();
            if (at < fixedList.size()) slots[size_t(fixedList[at].slot)].listIndex = int32_t(at);
        }
        s.listIndex = -1;
    }

    // --- slots ------------------------------------------------------------------------------

    int32_t AllocSlot(GameObject* object) {
        // Growing the vector moves the slots and invalidates every Slot reference held by a
        // caller. Callers therefore keep the returned index and look the slot up again. The
        // generation of a reused slot is left as FreeSlot set it.
        int32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = int32_t(slots.size());
            slots.emplace_back();
        }
        Slot& s = slots[size_t(index)];
        s.used = true;
        s.parked = false;
        s.object = object;
        return index;
    }

    // Does nothing for a slot that is not in the world, so freeing or parking may call it in any
    // state. The Bullet object itself survives.
    void RemoveFromBullet(Slot& s) {
        if (!s.bulletObject || !s.inWorld) return;
        if (btRigidBody* body = s.Rigid())
            world.removeRigidBody(body);
        else
            world.removeCollisionObject(s.bulletObject.get());
        s.inWorld = false;
        --inWorld;
        LeaveList(s);
    }

    // Every object takes all groups; the engine's filter decides the pairs (see PackedOf).
    void AddToBullet(Slot& s) {
        if (!s.bulletObject || s.inWorld) return;
        // With a limit of 1000 the 1000th object is refused, since 999 + 1 reaches it. A refused
        // slot keeps its Bullet object but has inWorld false, so it is neither stepped nor synced.
        // The error is logged once per world.
        if (inWorld + 1 >= kMaxObjects) {
            if (!warnedFull)
                Log::Error("physics: the world holds {} objects at most; '{}' stays out", kMaxObjects - 1,
                           s.object ? s.object->Name() : std::string("?"));
            warnedFull = true;
            return;
        }
        if (btRigidBody* body = s.Rigid()) {
            // Added as a dynamic body so the world steps it; a kinematic one is switched in place
            // (its final category is known, so it is paired right from the start).
            MakeDynamic(s, *body);
            if (s.applied.kinematic)
                s.category = s.trigger ? Category::KinematicTrigger : Category::Kinematic;
            body->setUserIndex2(PackUserIndex(s.category, s.layer));
            world.addRigidBody(body, kAllGroups, kAllGroups);
            // Set before ApplySettings so that the slot already counts as in play. The category
            // packed above is the one MakeDynamic or MakeKinematic will choose, so SetPacked finds
            // no change there and does not insert the body a second time.
            s.inWorld = true;
            ApplySettings(s, /*modeChanged=*/true);
        } else {
            btCollisionObject* object = s.bulletObject.get();
            object->setUserIndex2(PackUserIndex(s.category, s.layer));
            world.addCollisionObject(object, kAllGroups, kAllGroups);
            MakeStaticAsleep(*object);
        }
        s.inWorld = true;
        ++inWorld;
        // The slot index is read back from the Bullet object, so setUserIndex must have been
        // called before the object is added.
        EnterList(s, int32_t(s.bulletObject->getUserIndex()));
    }

    // The order matters because Bullet holds plain pointers: the object leaves the world before it
    // is destroyed, and it goes before the shapes it uses. The compound in turn goes before its
    // children in s.shapes.
    void FreeBullet(Slot& s) {
        RemoveFromBullet(s);
        s.bulletObject.reset();
        s.compound.reset();
        s.empty.reset();
        s.shapes.clear();
    }

    // Ignores -1, out-of-range and already free indices, so callers can pass a component's mSlot
    // unchecked. It also resets that mSlot, so the component cannot reach whatever takes the slot
    // next.
    void FreeSlot(int32_t index) {
        if (index < 0 || size_t(index) >= slots.size() || !slots[size_t(index)].used) return;
        Slot& s = slots[size_t(index)];
        FreeBullet(s);
        if (s.body) s.body->mSlot = -1;
        if (s.collider) s.collider->mSlot = -1;
        // The generation survives the reset and goes up by one, so anything remembered about the
        // former occupant does not match the next one.
        const uint32_t generation = s.generation + 1;
        s = Slot{};
        s.generation = generation;
        freeSlots.push_back(index);
    }

    // The Bullet object and its proxy carry what contact filtering and reporting need.
    void SetPacked(Slot& s) {
        if (!s.bulletObject) return;
        const int packed = PackUserIndex(s.category, s.layer);
        // Re-pairing an object costs a removal and an insertion, so it is done only if the
        // category or layer really differs and the object is in the world. For an object outside
        // it, the new value is just stored until it is added.
        const bool changed = s.bulletObject->getUserIndex2() != packed;
        s.bulletObject->setUserIndex2(packed);
        if (changed && s.inWorld && s.bulletObject->getBroadphaseHandle()) Reinsert(s);
    }

    // Takes an object in play out of the broadphase and puts it back with its current category
    // and layer, so its pairs are decided again (the sweep-and-prune broadphase does not allocate
    // for it). Its contacts carry on: the same step finds them again.
    void Reinsert(Slot& s) {
        btCollisionObject* object = s.bulletObject.get();
        object->setUserIndex2(PackUserIndex(s.category, s.layer));
        if (btRigidBody* body = s.Rigid()) {
            world.removeRigidBody(body);
            // A kinematic body carries the static flag; without it for a moment the world adds it
            // to the bodies it steps, as it must be when it turns dynamic again.
            const int flags = body->getCollisionFlags();
            body->setCollisionFlags(flags & ~btCollisionObject::CF_STATIC_OBJECT);
            world.addRigidBody(body, kAllGroups, kAllGroups);
            body->setCollisionFlags(flags);
        } else {
            world.removeCollisionObject(object);
            world.addCollisionObject(object, kAllGroups, kAllGroups);
            MakeStaticAsleep(*object);
        }
    }

    // --- building -----------------------------------------------------------------------------

    void BuildFixed(int32_t index) {
        // The key, scale, layer and stamp recorded here are the baseline that later checks compare
        // against. They are stored before the shape is built, so they are valid even if building
        // fails.
        Slot& s = slots[size_t(index)];
        Collider* collider = s.collider;
        const Pose pose = WorldPose(s.object);
        s.parts.assign(1, collider);
        s.keys.assign(1, collider->Key());
        s.scale = pose.scale;
        s.layer = s.object->Layer();
        s.stamp = s.object->transform().HierarchyStamp();
        s.trigger = collider->mIsTrigger;
        s.category = s.trigger ? Category::StaticTrigger : Category::Static;
        s.velocity = glm::vec3(0.0f);
        s.parked = false;
        s.needsRebuild = false;
        s.shapes.resize(1);
        // On failure the slot stays in use without a Bullet object. Resolve builds it again only
        // once the collider's key differs from the one stored above.
        if (!collider->BuildShape(pose.scale, s.shapes[0])) {
            s.shapes.clear();
            return;  // nothing to collide with; the reason was logged
        }
        std::unique_ptr<btCollisionObject> object;
        if (s.trigger)
            object = std::make_unique<btGhostObject>();
        else
            object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(s.shapes[0].shape.get());
        object->setWorldTransform(FixedTransform(pose, collider));
        object->setFriction(collider->mFriction);
        object->setRestitution(collider->mBounciness);
        if (s.trigger)
            object->setCollisionFlags(object->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Must come before AddToBullet, which reads this index to enter the slot in the watch
        // list.
        object->setUserIndex(index);
        s.bulletObject = std::move(object);
        SetPacked(s);
        AddToBullet(s);
    }

    // The empty shape gives no usable inertia of its own, so a body without colliders borrows that
    // of a ball: a mass of 2 gives 0.2 on each axis. BuildBody must have set s.empty before
    // calling this.
    btVector3 InertiaOf(const Slot& s, btCollisionShape* shape, float mass) const {
        btVector3 inertia(0, 0, 0);
        if (s.empty)
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a solid ball of radius 0.5
        else
            shape->calculateLocalInertia(mass, inertia);
        return inertia;
    }

    // Expects s.body, s.object and s.parts to be set and the old Bullet side to be gone. It picks
    // one of three shapes: the collider's own, an empty one, or a compound. One trigger among the
    // parts makes the whole body a trigger.
    void BuildBody(int32_t index) {
        Slot& s = slots[size_t(index)];
        const Pose pose = WorldPose(s.object);
        s.keys.resize(s.parts.size());
        s.shapes.clear();
        s.shapes.resize(s.parts.size());
        s.trigger = false;
        for (size_t k = 0; k < s.parts.size(); ++k) {
            s.keys[k] = s.parts[k]->Key();
            s.parts[k]->BuildShape(pose.scale, s.shapes[k]);
            s.trigger = s.trigger || s.parts[k]->mIsTrigger;
        }
        s.scale = pose.scale;
        s.layer = s.object->Layer();
        s.stamp = s.object->transform().HierarchyStamp();
        s.parked = false;
        s.needsRebuild = false;

        btCollisionShape* shape = nullptr;
        // A lone collider can be used directly only if it sits at the object's origin, since a
        // body's shape has no offset of its own. With centre (0,1,0) and scale 2 it goes into a
        // compound as a child at (0,2,0). A part whose shape could not be built is left out of the
        // compound.
        const bool single =
            s.parts.size() == 1 && s.parts[0]->mCenter == glm::vec3(0.0f) && s.shapes[0].shape;
        if (single) {
            shape = s.shapes[0].shape.get();
        } else if (s.parts.empty()) {
            s.empty = std::make_unique<btEmptyShape>();
            shape = s.empty.get();
        } else {
            s.compound = std::make_unique<btCompoundShape>(true, int(s.parts.size()));
            for (size_t k = 0; k < s.parts.size(); ++k)
                if (s.shapes[k].shape)
                    s.compound->addChildShape(
                        btTransform(btQuaternion::getIdentity(), ToBt(s.parts[k]->mCenter * pose.scale)),
                        s.shapes[k].shape.get());
            shape = s.compound.get();
        }

        const float mass = SaneMass(s.body->mMass, s.object);
        // No motion state: the world writes placements back itself, once per moving body.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, InertiaOf(s, shape, mass));
        info.m_startWorldTransform = MakeTransform(pose.position, pose.rotation);
        // Bullet keeps one surface per body: its first collider's.
        info.m_friction = s.parts.empty() ? 0.6f : s.parts[0]->mFriction;
        info.m_restitution = s.parts.empty() ? 0.0f : s.parts[0]->mBounciness;
        info.m_linearSleepingThreshold = kSleepLinear;
        info.m_angularSleepingThreshold = kSleepAngular;
        auto body = std::make_unique<btRigidBody>(info);
        ApplyBodySettings(*body);
        if (s.trigger)
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        body->setUserIndex(index);
        s.category = s.trigger ? Category::DynamicTrigger : Category::Dynamic;
        btRigidBody* raw = body.get();
        s.bulletObject = std::move(body);
        SetPacked(s);
        // AddToBullet works from s.applied, so the settings have to be read before it is called.
        s.applied = ReadSettings(s.body);
        AddToBullet(s);
        // Velocities are set last because AddToBullet applies the settings as a mode change, which
        // stops the body. A kinematic body gets none, as Bullet derives its velocity from its
        // movement. The held values are cleared below so that a later build does not apply them
        // again.
        if (!s.applied.kinematic) {
            raw->setLinearVelocity(ToBt(s.body->mHeldVelocity));
            raw->setAngularVelocity(ToBt(s.body->mHeldAngularVelocity));
        }
        s.body->mHeldVelocity = s.body->mHeldAngularVelocity = glm::vec3(0.0f);
    }

    // Rebuilds the Bullet side of a slot in play (shape values or scale changed); the slot keeps
    // its generation, so its contacts carry on.
    void Rebuild(int32_t index) {
        Slot& s = slots[size_t(index)];
        // The velocities must be read before FreeBullet destroys the body. They travel through the
        // component's held fields, which BuildBody applies to the new one, so editing a collider
        // does not stop a moving body.
        glm::vec3 linear(0.0f), angular(0.0f);
        if (btRigidBody* body = s.Rigid(); body && !s.parked && !s.applied.kinematic) {
            linear = ToGlm(body->getLinearVelocity());
            angular = ToGlm(body->getAngularVelocity());
        }
        FreeBullet(s);
        if (s.body) {
            s.body->mHeldVelocity = linear;
            s.body->mHeldAngularVelocity = angular;
            BuildBody(index);
        } else {
            BuildFixed(index);
        }
    }

    // --- body modes ---------------------------------------------------------------------------

    void MakeDynamic(Slot& s, btRigidBody& rigid) {
        // Also used to refresh a body that is dynamic already, so any changed setting wakes it. A
        // non-zero mass makes Bullet drop the static flag that MakeKinematic's zero mass had set.
        btRigidBody* body = &rigid;
        const float mass = SaneMass(s.applied.mass, s.object, /*log=*/false);  // logged when read
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(mass, InertiaOf(s, body->getCollisionShape(), mass));
        const uint32_t c = s.applied.constraints;
        // A factor of 0 cancels motion along that axis. Freezing X and Z gives constraints 1 | 4 =
        // 5 and a linear factor of (0,1,0), so the body can move only up and down.
        body->setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1,
                                        c & kFreezePositionZ ? 0 : 1));
        body->setAngularFactor(btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1,
                                         c & kFreezeRotationZ ? 0 : 1));
        // setMassProps changes only the local inertia; the world-space tensor the solver uses has
        // to be derived from it again.
        body->updateInertiaTensor();
        if (s.applied.useGravity) {
            body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(world.getGravity());
        } else {
            // Without this flag Bullet hands the body world gravity again whenever it is added,
            // which Reinsert does on a layer change, and whenever the world's gravity is set.
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        // A plain setActivationState is ignored while the body is marked DISABLE_DEACTIVATION,
        // which is how MakeKinematic leaves it. Only the forced call lets it sleep again later.
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
        s.category = s.trigger ? Category::DynamicTrigger : Category::Dynamic;
        SetPacked(s);
    }

    // Zero mass makes the body immovable for the solver, while the kinematic flag lets it push
    // dynamic bodies as it moves. It is kept from falling asleep so that a later move takes effect
    // without waking it.
    void MakeKinematic(Slot& s, btRigidBody& rigid) {
        btRigidBody* body = &rigid;
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0, btVector3(0, 0, 0));
        body->updateInertiaTensor();
        body->forceActivationState(DISABLE_DEACTIVATION);
        // No jump: Bullet derives a kinematic body's velocity from its last placement.
        body->setInterpolationWorldTransform(body->getWorldTransform());
        s.category = s.trigger ? Category::KinematicTrigger : Category::Kinematic;
        SetPacked(s);
    }

    // Clears the interpolation velocities and pending forces along with the current velocities, so
    // no motion from the former mode or from before parking remains. A null body is accepted.
    static void Stop(btRigidBody* body) {
        if (!body) return;
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        body->clearForces();
    }

    // Applies s.applied to the Bullet body; a change of mode stops the body.
    void ApplySettings(Slot& s, bool modeChanged) {
        btRigidBody* body = s.Rigid();
        if (!body) return;
        body->setDamping(DragToDamping(s.applied.drag), DragToDamping(s.applied.angularDrag));
        // Sweeping starts once a body moves more than half its bounding radius in one step. For
        // radius 1 and a step of 0.02 s that is above 25 m/s. A threshold of 0 turns it off.
        if (s.applied.continuous) {
            btVector3 center;
            btScalar radius = 0;
            body->getCollisionShape()->getBoundingSphere(center, radius);
            body->setCcdMotionThreshold(radius * 0.5f);
            body->setCcdSweptSphereRadius(radius * 0.5f);
        } else {
            body->setCcdMotionThreshold(0);
            body->setCcdSweptSphereRadius(0);
        }
        // The body must be stopped before the switch and not after it: callers that want a
        // velocity set it once this function has returned.
        if (modeChanged) Stop(body);
        if (s.applied.kinematic)
            MakeKinematic(s, *body);
        else
            MakeDynamic(s, *body);
    }

    // --- parking ------------------------------------------------------------------------------

    // An object that turns inactive leaves the Bullet world but keeps its Bullet objects, so
    // taking it again from a pool costs no allocation.
    void Park(int32_t index) {
        // Calling it on an unused or already parked slot changes nothing, so the generation goes
        // up once per parking. A slot without a Bullet object is still marked as parked.
        Slot& s = slots[size_t(index)];
        if (!s.used || s.parked) return;
        s.parked = true;
        ++s.generation;  // its pairs are stale from now on
        s.kinematicMoved = false;
        if (s.body) s.body->mHeldVelocity = s.body->mHeldAngularVelocity = glm::vec3(0.0f);
        if (!s.bulletObject) return;
        if (btRigidBody* body = s.Rigid()) Stop(body);
        RemoveFromBullet(s);
        // Set after the removal, so SetPacked only records the category and does not try to insert
        // the object again.
        s.category = Category::Parked;
        SetPacked(s);
    }

    // Brings a parked slot back with whatever changed meanwhile: placement, layer and body
    // settings. A changed scale needs new shapes and goes through Rebuild. Collider values are not
    // compared here; Resolve does that before calling.
    void Unpark(int32_t index) {
        Slot& s = slots[size_t(index)];
        if (!s.used || !s.parked) return;
        const Pose pose = WorldPose(s.object);
        s.parked = false;
        if (s.bulletObject && pose.scale != s.scale) {
            Rebuild(index);
            return;
        }
        s.layer = s.object->Layer();
        s.stamp = s.object->transform().HierarchyStamp();
        if (!s.bulletObject) return;
        btCollisionObject* object = s.bulletObject.get();
        if (btRigidBody* body = s.Rigid()) {
            const btTransform t = MakeTransform(pose.position, pose.rotation);
            // Both transforms are set so that Bullet does not see the distance covered while
            // parked as motion during the next step.
            body->setWorldTransform(t);
            body->setInterpolationWorldTransform(t);
            s.applied = ReadSettings(s.body);
            AddToBullet(s);
            if (!s.applied.kinematic) {
                body->setLinearVelocity(ToBt(s.body->mHeldVelocity));
                body->setAngularVelocity(ToBt(s.body->mHeldAngularVelocity));
            }
            s.body->mHeldVelocity = s.body->mHeldAngularVelocity = glm::vec3(0.0f);
        } else {
            const btTransform t = FixedTransform(pose, s.collider);
            object->setWorldTransform(t);
            object->setInterpolationWorldTransform(t);
            // Parking overwrote the category. For bodies AddToBullet restores it through the body
            // mode, but for fixed objects it has to be done here before they are added.
            s.category = s.trigger ? Category::StaticTrigger : Category::Static;
            SetPacked(s);
            AddToBullet(s);
        }
    }

    // --- resolving an object's components ------------------------------------------------------

    bool PartsMatch(const Slot& s) const {
        // Compares the colliders, their order and their values. needsRebuild is needed on top:
        // after B of [A, B] is destroyed, the list [A] matches again although the Bullet shape
        // still contains B.
        if (s.needsRebuild || s.parts.size() != scratchParts.size()) return false;
        for (size_t k = 0; k < s.parts.size(); ++k)
            if (s.parts[k] != scratchParts[k] || !(s.parts[k]->Key() == s.keys[k])) return false;
        return true;
    }

    // The first active, enabled Rigidbody moves the object and any other one is parked. Colliders
    // that can be part of it join its shape, and their own fixed slots, if they have any, are
    // parked. Without such a body each active collider stands alone. Calling it again with nothing
    // changed has no effect.
    void Resolve(GameObject* object) {
        if (!object) return;
        Rigidbody* active = nullptr;
        const auto& components = object->Components();
        for (const auto& c : components)
            if (auto* body = dynamic_cast<Rigidbody*>(c.get())) {
                if (!active && body->IsActiveAndEnabled())
                    active = body;
                else if (body->mSlot >= 0)
                    Park(body->mSlot);
            }
        if (active) {
            scratchParts.clear();
            for (const auto& c : components)
                if (auto* collider = dynamic_cast<Collider*>(c.get()))
                    if (collider->IsActiveAndEnabled() && collider->CanBePartOfBody())
                        scratchParts.push_back(collider);
            if (active->mSlot < 0) {
                // AllocSlot can move the vector, so the new slot is reached through its index here
                // and not through a reference taken earlier.
                const int32_t index = AllocSlot(object);
                slots[size_t(index)].body = active;
                slots[size_t(index)].parts = scratchParts;
                active->mSlot = index;
                BuildBody(index);
            } else {
                Slot& s = slots[size_t(active->mSlot)];
                if (!PartsMatch(s)) {
                    s.parts = scratchParts;
                    s.parked = false;
                    Rebuild(active->mSlot);
                } else if (s.parked) {
                    Unpark(active->mSlot);
                }
            }
        }
        for (const auto& c : components) {
            auto* collider = dynamic_cast<Collider*>(c.get());
            if (!collider) continue;
            const bool fixed = !active || !collider->CanBePartOfBody();
            if (fixed && collider->IsActiveAndEnabled()) {
                // Tested before a slot is assigned, so the warning comes when the collider first
                // gets its slot and not at every later resolve.
                if (active && collider->mSlot < 0)
                    Log::Warn("'{}': a triangle mesh cannot move with a rigid body; it stays fixed",
                              object->Name());
                if (collider->mSlot < 0) {
                    const int32_t index = AllocSlot(object);
                    slots[size_t(index)].collider = collider;
                    collider->mSlot = index;
                    BuildFixed(index);
                } else {
                    Slot& s = slots[size_t(collider->mSlot)];
                    if (!(s.keys[0] == collider->Key())) {
                        s.parked = false;
                        Rebuild(collider->mSlot);
                    } else if (s.parked) {
                        Unpark(collider->mSlot);
                    }
                }
            } else if (collider->mSlot >= 0) {
                Park(collider->mSlot);
            }
        }
    }

    void MarkDirty(GameObject* object) {
        // Each object is queued once, however many of its components change before the next step.
        if (std::find(dirty.begin(), dirty.end(), object) == dirty.end()) dirty.push_back(object);
    }

    // Lets a caller use a body straight after enabling it, without waiting for the step. Objects
    // that are not queued are already up to date and cost only the search.
    void ResolveNow(GameObject* object) {
        auto it = std::find(dirty.begin(), dirty.end(), object);
        if (it == dirty.end()) return;
        *it = dirty.back();
        dirty.pop_back();
        Resolve(object);
    }

    void ResolveDirty() {
        // The size is read anew on each pass, so an object marked while this runs is resolved as
        // well.
        for (size_t i = 0; i < dirty.size(); ++i)
            Resolve(dirty[i]);
        dirty.clear();
    }

    // --- stepping -----------------------------------------------------------------------------

    // Follows a transform moved by code; false when its scale changed and the shape must be rebuilt.
    bool SyncPose(Slot& s) {
        // Only the placement changes; a dynamic body keeps its velocity. It is woken because a
        // sleeping one would stay hanging wherever the transform put it. On a changed scale
        // nothing is applied, and the caller must queue a rebuild.
        const Pose pose = WorldPose(s.object);
        if (pose.scale != s.scale) return false;
        if (btRigidBody* body = s.Rigid()) {
            // A transform moved by code teleports its body, as in the common engines.
            const btTransform t = MakeTransform(pose.position, pose.rotation);
            body->setWorldTransform(t);
            body->setInterpolationWorldTransform(t);
            if (!s.applied.kinematic) body->activate(true);
        } else {
            s.bulletObject->setWorldTransform(FixedTransform(pose, s.collider));
            world.updateSingleAabb(s.bulletObject.get());
        }
        return true;
    }

    // Brings each body in play up to date, cheapest outcome last: a changed shape skips everything
    // else, as the rebuild reads all values afresh. Rebuilding right here would swap entries of
    // bodyList and make the loop pass over a body, so the index is only queued.
    void SyncBodies() {
        for (size_t n = 0; n < bodyList.size(); ++n) {
            const int32_t index = bodyList[n];
            Slot& s = slots[size_t(index)];
            bool rebuild = s.needsRebuild;
            for (size_t k = 0; k < s.parts.size() && !rebuild; ++k)
                rebuild = !(s.parts[k]->Key() == s.keys[k]);
            if (rebuild) {
                pendingRebuild.push_back(index);
                continue;
            }
            const BodySettings raw = ReadSettings(s.body);
            if (!SameSettings(raw, s.applied)) {
                // Called only for its warning; the corrected value is not used here. As the raw
                // mass is then stored in s.applied, a bad value is reported once per edit.
                if (!SameBits(raw.mass, s.applied.mass)) SaneMass(raw.mass, s.object);
                const bool modeChanged = raw.kinematic != s.applied.kinematic;
                s.applied = raw;
                ApplySettings(s, modeChanged);
            }
            if (const int layer = s.object->Layer(); layer != s.layer) {
                s.layer = layer;
                SetPacked(s);
            }
            if (const uint64_t stamp = s.object->transform().HierarchyStamp(); stamp != s.stamp) {
                s.stamp = stamp;
                if (!SyncPose(s)) {
                    pendingRebuild.push_back(index);
                    continue;
                }
            }
            // Taken after all changes and before the simulation, so it is the velocity the body
            // enters the step with, before collisions alter it.
            s.velocity = ToGlm(static_cast<btRigidBody*>(s.bulletObject.get())->getLinearVelocity());
        }
    }

    void SyncFixed() {
        // Fixed colliders and the objects above them count their moves in one counter: while it
        // stands still, none of them has moved.
        if (const uint64_t moves = Transform::MirroredChanges(); moves != fixedMovesSeen) {
            fixedMovesSeen = moves;
            for (FixedWatch& w : fixedList) {
                const uint64_t stamp = w.transform->HierarchyStamp();
                if (stamp == w.stamp) continue;
                w.stamp = stamp;
                Slot& s = slots[size_t(w.slot)];
                s.stamp = stamp;
                // It may hang under a new parent now: that chain counts its moves from here on.
                s.object->transform().MarkMirroredChain();
                if (!SyncPose(s)) pendingRebuild.push_back(w.slot);
            }
        }
        // Values edited on a collider in play, and layer changes, are noticed within a few steps.
        const size_t checks = std::min(kFixedValueChecksPerStep, fixedList.size());
        for (size_t c = 0; c < checks; ++c) {
            // The cursor carries on from step to step and can lie past the end, because the list
            // may have shrunk since the last one.
            if (fixedCursor >= fixedList.size()) fixedCursor = 0;
            const int32_t index = fixedList[fixedCursor++].slot;
            Slot& s = slots[size_t(index)];
            if (!(s.collider->Key() == s.keys[0])) {
                pendingRebuild.push_back(index);
            } else if (const int layer = s.object->Layer(); layer != s.layer) {
                s.layer = layer;
                SetPacked(s);
            }
        }
    }

    void Sync() {
        pendingRebuild.clear();
        SyncBodies();
        SyncFixed();
        for (int32_t index : pendingRebuild) {
            Slot& s = slots[size_t(index)];
            // The slot is checked again at this point, as an earlier entry may have changed its
            // state since it was queued.
            if (s.used && !s.parked && s.inWorld) Rebuild(index);
        }
    }

    // Writes a body's placement to its transform. Bodies of one board share a parent that rarely
    // moves, so its inverse placement is kept until it does.
    void WriteBack(Slot& s, const btTransform& placement) {
        Transform& t = s.object->transform();
        const glm::vec3 position = ToGlm(placement.getOrigin());
        const glm::quat rotation = ToGlm(placement.getRotation());
        if (const Transform* parent = t.Parent()) {
            // The cached inverse holds as long as neither the parent nor its hierarchy stamp
            // changes. With an unrotated, unscaled parent at (10,0,0), a body at (12,1,0) gets the
            // local position (2,1,0).
            const uint64_t parentStamp = parent->HierarchyStamp();
            if (parent != s.parentSeen || parentStamp != s.parentStamp) {
                s.parentSeen = parent;
                s.parentStamp = parentStamp;
                s.parentInverse = glm::inverse(parent->LocalToWorld());
                s.parentRotationInverse = glm::inverse(parent->Rotation());
            }
            t.SetLocalPosition(glm::vec3(s.parentInverse * glm::vec4(position, 1.0f)));
            t.SetLocalRotation(s.parentRotationInverse * rotation);
        } else {
            t.SetLocalPosition(position);
            t.SetLocalRotation(rotation);
        }
        // Has to follow both writes. With an older stamp, the next SyncBodies would take the
        // simulation's own result for a move by code and teleport the body.
        s.stamp = t.ChangeStamp();  // the newest stamp of all, so also its hierarchy stamp
    }

    // Dynamic bodies that moved (asleep ones did not) and kinematic bodies swept by MovePosition.
    void WriteBackBodies() {
        for (size_t n = 0; n < bodyList.size(); ++n) {
            Slot& s = slots[size_t(bodyList[n])];
            const btRigidBody* body = static_cast<const btRigidBody*>(s.bulletObject.get());
            // A kinematic body normally follows its transform, so there is nothing to write unless
            // MoveKinematic set a target for this step.
            if (s.applied.kinematic) {
                if (!s.kinematicMoved) continue;
                s.kinematicMoved = false;
            } else if (!body->isActive()) {
                continue;
            }
            WriteBack(s, body->getWorldTransform());
        }
    }

    void Step(float dt) {
        // Written as a negated comparison so that NaN is rejected along with zero and negative
        // values. A rejected step is not counted and dispatches nothing.
        if (!(dt > 0.0f) || !std::isfinite(dt)) return;
        // Comes first so that newly enabled objects take part in this very step. Contacts are
        // dispatched last, when the transforms already show the result and the step count is
        // raised, so the first step reports number 1.
        ResolveDirty();
        Sync();
        if (observer) observer(observerUser, world);
        StepOnce(world, dt);
        WriteBackBodies();
        ++steps;
        contacts.Collect(dispatcher, slots, dispatcher.ContactOffset());
        contacts.Dispatch(slots, uint32_t(steps));
    }

    // False for -1, for parked slots, and for slots that have no shape or were refused because the
    // world was full.
    bool InPlay(int32_t index) const {
        return index >= 0 && size_t(index) < slots.size() && slots[size_t(index)].inWorld;
    }
};

// --- PhysicsWorld ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
    BulletAllocCounter::Install();
    mImpl = std::make_unique<Impl>();
    gCurrent = this;
    // Adopt the physics components that are already active.
    std::vector<GameObject*> pending(Scene::Active().Roots().begin(), Scene::Active().Roots().end());
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        if (!object->ActiveInHierarchy()) continue;
        for (const auto& c : object->Components())
            if (dynamic_cast<Collider*>(c.get()) || dynamic_cast<Rigidbody*>(c.get())) {
                mImpl->MarkDirty(object);
                break;
            }
        pending.insert(pending.end(), object->Children().begin(), object->Children().end());
    }
}

PhysicsWorld::PhysicsWorld(App& app) : PhysicsWorld() {
    mApp = &app;
    app.AddHook(FramePhase::FixedStep, this);
}

PhysicsWorld::~PhysicsWorld() {
    // The hook is removed only while that app is still the current one, so a pointer to an app
    // that has gone is not used.
    if (mApp && App::Current() == mApp) mApp->RemoveHook(FramePhase::FixedStep, this);
    // Must happen before Impl is destroyed: slots is declared after the world and so dies first,
    // which would leave the world with pointers to deleted objects. It also resets mSlot in
    // components that outlive this world.
    for (size_t i = 0; i < mImpl->slots.size(); ++i)
        mImpl->FreeSlot(int32_t(i));
    mImpl->contacts.Clear();
    if (gCurrent == this) gCurrent = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return gCurrent;
}

void PhysicsWorld::Step(float dt) {
    mImpl->Step(dt);
}

void PhysicsWorld::OnFrame(FramePhase phase, float dt) {
    if (phase == FramePhase::FixedStep) Step(dt);
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(mImpl->world.getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!IsFinite(gravity)) {
        Log::Warn("physics: gravity must be finite; kept {} {} {}", Gravity().x, Gravity().y, Gravity().z);
        return;
    }
    mImpl->world.setGravity(ToBt(gravity));
    // Bullet passes new gravity only to bodies that are awake, so sleeping ones get it here and
    // are woken to react to it. Parked bodies are skipped, as they take the world's gravity when
    // they are added again.
    for (Slot& s : mImpl->slots)
        if (btRigidBody* body = s.Rigid();
            body && !s.parked && !s.applied.kinematic && s.applied.useGravity) {
            body->setGravity(ToBt(gravity));
            body->activate(true);
        }
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    // Setting an unchanged value costs nothing, but a real change inserts every object in play
    // again, so it is better done at setup than during play.
    if (mImpl->layers.Meet(layerA, layerB) == collide) return;
    mImpl->layers.Set(layerA, layerB, collide);
    // Every pair is decided again under the new rule.
    for (Slot& s : mImpl->slots)
        if (s.inWorld) mImpl->Reinsert(s);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    return mImpl->layers.Meet(layerA, layerB);
}

float PhysicsWorld::ContactOffset() const {
    return mImpl->dispatcher.ContactOffset();
}

void PhysicsWorld::SetContactOffset(float offset) {
    // The limit is nine tenths of the breaking threshold; a threshold of 0.02 would allow offsets
    // up to 0.018. This function only warns and hands the value on as given.
    if (!std::isfinite(offset) || offset < 0.0f || offset > bullet::kContactBreakingThreshold * 0.9f)
        Log::Warn("physics: the contact offset must lie in [0, {}], got {}; clamped",
                  bullet::kContactBreakingThreshold * 0.9f, offset);
    mImpl->dispatcher.SetContactOffset(offset);
}

size_t PhysicsWorld::ObjectsInPlay() const {
    size_t n = 0;
    for (size_t i = 0; i < mImpl->slots.size(); ++i)
        n += mImpl->InPlay(int32_t(i));
    return n;
}

size_t PhysicsWorld::ContactPairCount() const {
    return mImpl->contacts.Count();
}

int64_t PhysicsWorld::StepCount() const {
    return mImpl->steps;
}

btDiscreteDynamicsWorld* PhysicsWorld::BulletWorld() {
    return &mImpl->world;
}

// There is room for one observer, called inside Step after the sync and just before the
// simulation. A new one replaces it, and null removes it along with its user pointer.
void PhysicsWorld::ObserveSteps(StepObserver observer, void* user) {
    mImpl->observer = observer;
    mImpl->observerUser = observer ? user : nullptr;
}

void PhysicsWorld::OnComponentEnabled(GameObject* object) {
    if (object) mImpl->MarkDirty(object);
}

// The collider's own slot is parked at once, while a body it belongs to loses it at the next
// resolve. If the whole object went inactive nothing is queued, as its body is parked by its own
// notification.
void PhysicsWorld::OnColliderDisabled(Collider* collider) {
    if (collider->mSlot >= 0) mImpl->Park(collider->mSlot);
    GameObject* object = collider->gameObject();
    if (object && object->ActiveInHierarchy()) mImpl->MarkDirty(object);  // a body loses a part
}

void PhysicsWorld::OnBodyDisabled(Rigidbody* body) {
    if (body->mSlot >= 0) mImpl->Park(body->mSlot);
    GameObject* object = body->gameObject();
    if (object && object->ActiveInHierarchy()) mImpl->MarkDirty(object);  // its colliders stay, fixed
}

void PhysicsWorld::OnColliderDestroyed(Collider* collider) {
    mImpl->FreeSlot(collider->mSlot);
    for (Slot& s : mImpl->slots) {
        if (!s.used || !s.body) continue;
        for (size_t k = 0; k < s.parts.size(); ++k)
            if (s.parts[k] == collider) {
                // Parts and keys are erased together because the checks index both with the same
                // k. The shapes stay, since the Bullet body still points to them until the rebuild
                // requested here.
                s.parts.erase(s.parts.begin() + std::ptrdiff_t(k));
                s.keys.erase(s.keys.begin() + std::ptrdiff_t(k));
                s.needsRebuild = true;
                break;
            }
    }
    std::erase(mImpl->dirty, collider->gameObject());
}

void PhysicsWorld::OnBodyDestroyed(Rigidbody* body) {
    mImpl->FreeSlot(body->mSlot);
    std::erase(mImpl->dirty, body->gameObject());
}

// Settles pending changes first, so a body enabled a moment ago is already usable. Returns null
// for one that is not in play. The pointer should not be kept, as a rebuild replaces the Bullet
// body.
btRigidBody* PhysicsWorld::BodyOf(Rigidbody* body) {
    mImpl->ResolveNow(body->gameObject());
    return mImpl->InPlay(body->mSlot) ? mImpl->slots[size_t(body->mSlot)].Rigid() : nullptr;
}

// Applies edited settings immediately instead of at the next step. If the body is not in play
// nothing is lost, because the fields are read again when it is built or unparked.
void PhysicsWorld::ApplyBodyMode(Rigidbody* body) {
    if (!BodyOf(body)) return;
    Slot& s = mImpl->slots[size_t(body->mSlot)];
    const BodySettings raw = ReadSettings(body);
    if (SameSettings(raw, s.applied)) return;
    const bool modeChanged = raw.kinematic != s.applied.kinematic;
    s.applied = raw;
    mImpl->ApplySettings(s, modeChanged);
}

void PhysicsWorld::TeleportBody(Rigidbody* body, const glm::vec3& position, const glm::quat& rotation) {
    GameObject* object = body->gameObject();
    if (!object) return;
    Transform& t = object->transform();
    // The transform is moved first, so the call also works for a body that is not in play and one
    // built by BodyOf below starts at the new place.
    t.SetPosition(position);
    t.SetRotation(rotation);
    btRigidBody* rigid = BodyOf(body);
    if (!rigid) return;
    Slot& s = mImpl->slots[size_t(body->mSlot)];
    const btTransform bt = MakeTransform(position, glm::normalize(rotation));
    rigid->setWorldTransform(bt);
    rigid->setInterpolationWorldTransform(bt);
    // Drops a target set earlier by MoveKinematic. The stamp stored below keeps the next sync from
    // repeating this teleport.
    s.kinematicMoved = false;
    if (!s.applied.kinematic) rigid->activate(true);
    s.stamp = t.HierarchyStamp();
}

// The transform keeps its old value until the step writes the target back. If code moves the
// transform before then, the sync overrides this target. A body that is not kinematic or not in
// play is teleported instead.
void PhysicsWorld::MoveKinematic(Rigidbody* body, const glm::vec3& position, const glm::quat& rotation) {
    btRigidBody* rigid = BodyOf(body);
    Slot* s = rigid ? &mImpl->slots[size_t(body->mSlot)] : nullptr;
    if (!s || !s->applied.kinematic) {
        TeleportBody(body, position, rotation);
        return;
    }
    // The step derives the body's velocity from the way from its last placement to this one.
    rigid->setWorldTransform(MakeTransform(position, glm::normalize(rotation)));
    s->kinematicMoved = true;
}

}  // namespace engine
