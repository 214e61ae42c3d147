#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/WorldSlot.h"

namespace engine::bullet {

// The pairs in contact after a step, compared with those after the step before. Both sets are
// sorted arrays reused from step to step, so steady stepping does not allocate.
class ContactTracker {
public:
    // Reads Bullet's contact manifolds once: a pair counts when a point really overlaps (distance
    // below zero) and the pair's current categories and layers meet.
    void Collect(btDispatcher& dispatcher, const std::vector<Slot>& slots, const LayerMatrix& layers);
    // Calls Enter for new pairs, Stay for kept ones, Exit for ended ones whose objects are still in
    // play. Callbacks may activate, deactivate or destroy objects: every call re-checks both slots.
    void Dispatch(std::vector<Slot>& slots);
    size_t Count() const { return mPrevious.size(); }
    void Clear();

private:
    struct Contact {
        uint64_t a = 0, b = 0;  // slot keys, a's index below b's
        bool trigger = false;
        float depth = 0.0f;  // most negative point distance
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // from b towards a
        bool operator<(const Contact& o) const {
            if (a != o.a) return a < o.a;
            if (b != o.b) return b < o.b;
            return trigger < o.trigger;
        }
        bool SamePair(const Contact& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
    };
    enum class Phase { Enter, Stay, Exit };
    void Fire(Phase phase, const Contact& contact, std::vector<Slot>& slots);

    std::vector<Contact> mCurrent;
    std::vector<Contact> mPrevious;
};

}  // namespace engine::bullet
