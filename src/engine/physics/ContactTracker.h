#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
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
        mGathered.reserve(1024);
        mSortKeys.reserve(1024);
        mSortScratch.reserve(1024);
    }
    // Reads Bullet's contact manifolds once. A solid pair is in contact while its closest point is
    // at most `contactOffset` away (a resting or rolling body touches on every step); a trigger
    // pair only while a point really overlaps (distance below zero). A collision reports the
    // pair's closest point. A solid pair with points farther apart is near: the solver already
    // acts on it (it keeps the bodies from closing the gap faster than within one step), so a
    // contact that begins after near steps reports the velocities from before the first of them,
    // the speed the bodies came in with.
    void Collect(btDispatcher& dispatcher, const std::vector<Slot>& slots, float contactOffset);
    // Calls Enter for new pairs, Stay for kept ones, Exit for ended ones whose objects are still in
    // play. Callbacks may activate, deactivate or destroy objects: every call re-checks both slots.
    void Dispatch(std::vector<Slot>& slots, uint32_t step);
    size_t Count() const { return mTouching; }  // pairs in contact after the last step
    void Clear();

private:
    struct Contact {
        // The sort key: both slot indices (the lower first) and the trigger flag.
        uint64_t order = 0;
        uint32_t generationA = 0, generationB = 0;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};    // from b towards a
        glm::vec3 approach{0.0f};  // velocity of a minus that of b before the step
        bool touching = true;      // false: a near solid pair, not in contact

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
    void Fire(Phase phase, const Contact& contact, const glm::vec3& approach, std::vector<Slot>& slots,
              uint32_t step);

    std::vector<Contact> mCurrent;
    std::vector<Contact> mPrevious;
    uint64_t PairBits(const Contact& c) const;
    void SortGathered(bool packed);

    // This step's contacts in the dispatcher's order, and their keys with their places, to sort.
    std::vector<Contact> mGathered;
    std::vector<uint64_t> mSortKeys, mSortScratch;
    int mSlotBits = 1, mIndexBits = 1;  // the layout of a sort key
    size_t mTouching = 0;
};

}  // namespace engine::bullet
