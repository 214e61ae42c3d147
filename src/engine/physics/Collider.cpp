/*
 * Passes a collider's enabling, disabling and destruction on to the current physics world, and
 * skips the call when there is none. It also finds the body a collider belongs to, packs the
 * values that decide its shape into a key, and replaces unusable sizes.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->OnColliderDestroyed(this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->OnComponentEnabled(gameObject());
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->OnColliderDisabled(this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!CanBePartOfBody() || !gameObject()) return nullptr;
    // The first active and enabled Rigidbody in component order wins; a disabled one counts as
    // none.
    for (const auto& c : gameObject()->Components())
        if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->IsActiveAndEnabled()) return body;
    return nullptr;
}

ColliderKey Collider::Key() const {
    ColliderKey key;
    key.values[0] = mIsTrigger ? 1.0f : 0.0f;
    key.values[1] = mCenter.x;
    key.values[2] = mCenter.y;
    key.values[3] = mCenter.z;
    key.values[4] = mBounciness;
    key.values[5] = mFriction;
    // Indices 0 to 5 are taken above. Entries the derived class leaves alone stay zero, so the
    // bitwise comparison never sees stray values.
    WriteKey(key);
    return key;
}

float Collider::CheckedSize(float value, float fallback, std::string_view field) const {
    // The finite test is needed beside the sign test, since infinity is also greater than zero.
    if (std::isfinite(value) && value > 0.0f) return value;
    Log::Warn("{} on '{}': {} must be positive and finite, got {}; using {}", "collider",
              gameObject() ? gameObject()->Name() : std::string("?"), field, value, fallback);
    return fallback;
}

}  // namespace engine
