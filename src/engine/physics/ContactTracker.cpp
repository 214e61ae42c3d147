#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"

namespace engine::bullet {

void ContactTracker::Collect(btDispatcher& dispatcher, const std::vector<Slot>& slots,
                             const LayerMatrix& layers) {
    mCurrent.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* body0 = manifold->getBody0();
        const btCollisionObject* body1 = manifold->getBody1();
        const int packed0 = body0->getUserIndex2();
        const int packed1 = body1->getUserIndex2();
        // A pair that stopped meeting (a body turned kinematic, a layer changed) keeps its last
        // manifold untouched by the narrowphase; it must not count.
        if (!PairMeets(packed0, packed1, layers)) continue;
        int deepest = -1;
        btScalar depth = 0;
        for (int p = 0; p < points; ++p) {
            const btScalar distance = manifold->getContactPoint(p).getDistance();
            if (distance < depth) {
                depth = distance;
                deepest = p;
            }
        }
        if (deepest < 0) continue;
        const int32_t index0 = body0->getUserIndex();
        const int32_t index1 = body1->getUserIndex();
        if (index0 < 0 || index1 < 0 || size_t(index0) >= slots.size() || size_t(index1) >= slots.size())
            continue;
        const btManifoldPoint& point = manifold->getContactPoint(deepest);
        Contact c;
        c.trigger = IsTrigger(CategoryOf(packed0)) || IsTrigger(CategoryOf(packed1));
        c.depth = float(depth);
        c.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
        glm::vec3 normal = ToGlm(point.m_normalWorldOnB);  // points from body1 towards body0
        uint64_t key0 = SlotKey(index0, slots[size_t(index0)].generation);
        uint64_t key1 = SlotKey(index1, slots[size_t(index1)].generation);
        if (index0 > index1) {
            std::swap(key0, key1);
            normal = -normal;
        }
        c.a = key0;
        c.b = key1;
        c.normal = normal;
        mCurrent.push_back(c);
    }
    std::sort(mCurrent.begin(), mCurrent.end());
    // A compound shape meets another object through several manifolds: keep the deepest one.
    size_t out = 0;
    for (size_t i = 0; i < mCurrent.size(); ++i) {
        if (out > 0 && mCurrent[out - 1].SamePair(mCurrent[i])) {
            if (mCurrent[i].depth < mCurrent[out - 1].depth) mCurrent[out - 1] = mCurrent[i];
            continue;
        }
        mCurrent[out++] = mCurrent[i];
    }
    mCurrent.resize(out);
}

void ContactTracker::Dispatch(std::vector<Slot>& slots) {
    size_t i = 0, j = 0;
    while (i < mCurrent.size() || j < mPrevious.size()) {
        if (j == mPrevious.size() || (i < mCurrent.size() && mCurrent[i] < mPrevious[j])) {
            Fire(Phase::Enter, mCurrent[i++], slots);
        } else if (i == mCurrent.size() || mPrevious[j] < mCurrent[i]) {
            Fire(Phase::Exit, mPrevious[j++], slots);
        } else {
            Fire(Phase::Stay, mCurrent[i], slots);
            ++i;
            ++j;
        }
    }
    mPrevious.swap(mCurrent);
    mCurrent.clear();
}

void ContactTracker::Fire(Phase phase, const Contact& contact, std::vector<Slot>& slots) {
    if (!SlotInPlay(slots, contact.a) || !SlotInPlay(slots, contact.b)) return;
    GameObject* objects[2] = {slots[size_t(KeyIndex(contact.a))].object,
                              slots[size_t(KeyIndex(contact.b))].object};
    const glm::vec3 velocities[2] = {slots[size_t(KeyIndex(contact.a))].velocity,
                                     slots[size_t(KeyIndex(contact.b))].velocity};
    for (int side = 0; side < 2; ++side) {
        GameObject* self = objects[side];
        GameObject* other = objects[1 - side];
        Collision collision;
        if (!contact.trigger) {
            collision.gameObject = other;
            collision.relativeVelocity = velocities[side] - velocities[1 - side];
            collision.point = contact.point;
            collision.normal = side == 0 ? contact.normal : -contact.normal;
        }
        const auto& components = self->Components();
        for (size_t k = 0; k < components.size(); ++k) {
            // A callback may take either object out of play, or add components.
            if (!SlotInPlay(slots, contact.a) || !SlotInPlay(slots, contact.b)) return;
            Component* c = components[k].get();
            if (!c->IsActiveAndEnabled()) continue;
            if (contact.trigger) {
                if (phase == Phase::Enter)
                    c->OnTriggerEnter(other);
                else if (phase == Phase::Stay)
                    c->OnTriggerStay(other);
                else
                    c->OnTriggerExit(other);
            } else {
                if (phase == Phase::Enter)
                    c->OnCollisionEnter(collision);
                else if (phase == Phase::Stay)
                    c->OnCollisionStay(collision);
                else
                    c->OnCollisionExit(collision);
            }
        }
    }
}

void ContactTracker::Clear() {
    mCurrent.clear();
    mPrevious.clear();
}

}  // namespace engine::bullet
