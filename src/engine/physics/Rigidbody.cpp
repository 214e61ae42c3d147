/*
 * Component side of a rigid body. Calls look up the current PhysicsWorld and its Bullet body on
 * the spot, so no Bullet pointer is kept that could outlive the body. With a body in play,
 * velocities are read from and written to Bullet; without one they live in the held fields, and
 * placement is read from the object's transform. Placement changes and mode switches go through
 * the world, with the transform written directly when no world exists.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::IsFinite;
using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Null means either no world or no body in play, so callers need a single check. The lookup can
// build a waiting body, which is why it takes a non-const pointer and the const getters below cast
// their constness away.
btRigidBody* BodyIn(Rigidbody* body) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->BodyOf(body) : nullptr;
}

// A NaN or infinity given to Bullet would spread through the solver to touching bodies, so the
// caller drops the whole write and the old value stays.
bool CheckFinite(const glm::vec3& v, const char* what, const Rigidbody* body) {
    if (IsFinite(v)) return true;
    Log::Warn("rigid body on '{}': {} must be finite; ignored",
              body->gameObject() ? body->gameObject()->Name() : "?", what);
    return false;
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->OnBodyDestroyed(this);
}

// Hands over the object rather than this component, because the body's shape comes from the
// colliders on the same object.
void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->OnComponentEnabled(gameObject());
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->OnBodyDisabled(this);
}

// Setting the same mode again returns early, so it does not stop a moving body. The field is
// written before ApplyBodyMode, which gets no mode argument of its own.
void Rigidbody::SetIsKinematic(bool kinematic) {
    if (mIsKinematic == kinematic) return;
    mIsKinematic = kinematic;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->ApplyBodyMode(this);
}

glm::vec3 Rigidbody::Velocity() const {
    auto* self = const_cast<Rigidbody*>(this);
    if (btRigidBody* body = BodyIn(self)) return ToGlm(body->getLinearVelocity());
    // A kinematic body out of play reads as zero, whatever mHeldVelocity still holds from its time
    // as a dynamic one.
    return mIsKinematic ? glm::vec3(0.0f) : mHeldVelocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!CheckFinite(velocity, "velocity", this) || mIsKinematic) return;
    if (btRigidBody* body = BodyIn(this)) {
        // Bullet does not move sleeping bodies, and setting a velocity does not wake them, so
        // without this the new velocity would have no effect on a resting body.
        body->activate(true);
        body->setLinearVelocity(ToBt(velocity));
    } else {
        mHeldVelocity = velocity;
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    auto* self = const_cast<Rigidbody*>(this);
    if (btRigidBody* body = BodyIn(self)) return ToGlm(body->getAngularVelocity());
    return mIsKinematic ? glm::vec3(0.0f) : mHeldAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (!CheckFinite(velocity, "angular velocity", this) || mIsKinematic) return;
    if (btRigidBody* body = BodyIn(this)) {
        body->activate(true);
        body->setAngularVelocity(ToBt(velocity));
    } else {
        mHeldAngularVelocity = velocity;
    }
}

glm::vec3 Rigidbody::Position() const {
    auto* self = const_cast<Rigidbody*>(this);
    if (btRigidBody* body = BodyIn(self)) return ToGlm(body->getWorldTransform().getOrigin());
    return gameObject() ? gameObject()->transform().Position() : glm::vec3(0.0f);
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    if (!CheckFinite(position, "position", this) || !gameObject()) return;
    // TeleportBody takes a full placement, so the current rotation is passed along to change the
    // position alone.
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->TeleportBody(this, position, Rotation());
    else
        gameObject()->transform().SetPosition(position);
}

glm::quat Rigidbody::Rotation() const {
    auto* self = const_cast<Rigidbody*>(this);
    if (btRigidBody* body = BodyIn(self)) return ToGlm(body->getWorldTransform().getRotation());
    return gameObject() ? gameObject()->transform().Rotation() : glm::quat(1, 0, 0, 0);
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    // A length near zero gives no direction to normalize. Any other length is accepted and scaled
    // to 1 below, so a quaternion of length 2 is halved.
    if (!bullet::IsFinite(rotation) || glm::length(rotation) < 1e-6f || !gameObject()) {
        Log::Warn("rigid body on '{}': rotation must be a finite, non-zero quaternion; ignored",
                  gameObject() ? gameObject()->Name() : "?");
        return;
    }
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->TeleportBody(this, Position(), glm::normalize(rotation));
    else
        gameObject()->transform().SetRotation(glm::normalize(rotation));
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!CheckFinite(position, "position", this) || !gameObject()) return;
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->MoveKinematic(this, position, Rotation());
    else
        gameObject()->transform().SetPosition(position);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!CheckFinite(force, "force", this) || mIsKinematic) return;
    btRigidBody* body = BodyIn(this);
    // Unlike a velocity, a force has no held copy: on a body out of play it is dropped.
    if (!body) return;
    body->activate(true);
    // The first two modes add to the force Bullet applies during its next step; the last two
    // change the velocity at once.
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass, which Bullet later divides out
            // again. For mass 4 the inverse is 0.25, so an acceleration of 3 becomes a force of 12
            // and the body gains 3 as asked.
            body->applyCentralForce(ToBt(force) / body->getInvMass());
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // The applyCentral calls multiply by the linear factor themselves, but
            // setLinearVelocity does not. With a factor of (1, 0, 1), a change of (2, 5, 0) adds
            // (2, 0, 0), so a locked axis stays still.
            body->setLinearVelocity(body->getLinearVelocity() + ToBt(force) * body->getLinearFactor());
            break;
    }
}

bool Rigidbody::IsSleeping() const {
    auto* self = const_cast<Rigidbody*>(this);
    btRigidBody* body = BodyIn(self);
    // False also covers kinematic bodies and bodies out of play, so it does not prove that the
    // body is moving.
    return body && !mIsKinematic && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = BodyIn(this); body && !mIsKinematic) body->activate(true);
}

}  // namespace engine
