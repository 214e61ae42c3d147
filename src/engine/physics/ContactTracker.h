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
    ContactTracker() {
        mCurrent.reserve(1024);
        mPrevious.reserve(1024);
    }
    // Reads Bullet's contact manifolds once: a pair counts when a point really overlaps (distance
    // below zero). A collision reports the first such point of the pair's manifold.
    void Collect(btDispatcher& dispatcher, const std::vector<Slot>& slots);
    // Calls Enter for new pairs, Stay for kept ones, Exit for ended ones whose objects are still in
    // play. Callbacks may activate, deactivate or destroy objects: every call re-checks both slots.
    void Dispatch(std::vector<Slot>& slots, uint32_t step);
    size_t Count() const { return mPrevious.size(); }
    void Clear();

private:
    struct Contact {
        // The sort key: both slot indices (the lower first) and the trigger flag.
        uint64_t order = 0;
        uint32_t generationA = 0, generationB = 0;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // from b towards a

        static uint64_t Order(int32_t a, int32_t b, bool trigger) {
            return (uint64_t(uint32_t(a)) << 33) | (uint64_t(uint32_t(b)) << 1) | (trigger ? 1u : 0u);
        }
        int32_t A() const { return int32_t(order >> 33); }
        int32_t B() const { return int32_t((order >> 1) & 0xffffffffu); }
        bool Trigger() const { return order & 1u; }
        uint64_t KeyA() const { return SlotKey(A(), generationA); }
        uint64_t KeyB() const { return SlotKey(B(), generationB); }
        bool SameGenerations(const Contact& o) const {
            return generationA == o.generationA && generationB == o.generationB;
        }
    };
    enum class Phase { Enter, Stay, Exit };
    void Fire(Phase phase, const Contact& contact, std::vector<Slot>& slots, uint32_t step);

    std::vector<Contact> mCurrent;
    std::vector<Contact> mPrevious;
};

}  // namespace engine::bullet
