#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::bullet {

namespace {

int BitWidth(uint64_t n) {
    int bits = 0;
    while (n >> bits)
        ++bits;
    return bits;
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher, const std::vector<Slot>& slots, float contactOffset) {
    mGathered.clear();
    mSortKeys.clear();
    const int manifolds = dispatcher.getNumManifolds();
    // The sort keys' layout (see SortGathered): a pair in as few bits as the slot count needs,
    // above the contact's place in the gathered list.
    mSlotBits = std::max(1, BitWidth(slots.size()));
    mIndexBits = std::max(1, BitWidth(uint64_t(manifolds)));
    const bool packed = 2 * mSlotBits + 1 + mIndexBits <= 64;
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* body0 = manifold->getBody0();
        const btCollisionObject* body1 = manifold->getBody1();
        const int packed0 = PackedOf(body0);
        const int packed1 = PackedOf(body1);
        const bool trigger = IsTrigger(CategoryOf(packed0)) || IsTrigger(CategoryOf(packed1));
        int closest = 0;
        for (int p = 1; p < points; ++p)
            if (manifold->getContactPoint(p).getDistance() < manifold->getContactPoint(closest).getDistance())
                closest = p;
        const btScalar distance = manifold->getContactPoint(closest).getDistance();
        if (trigger && !(distance < 0)) continue;
        const int32_t index0 = SlotOf(body0);
        const int32_t index1 = SlotOf(body1);
        if (index0 < 0 || index1 < 0 || size_t(index0) >= slots.size() || size_t(index1) >= slots.size())
            continue;
        const bool swapped = index0 > index1;
        Contact c;
        c.order = swapped ? Contact::Order(index1, index0, trigger) : Contact::Order(index0, index1, trigger);
        c.generationA = slots[size_t(swapped ? index1 : index0)].generation;
        c.generationB = slots[size_t(swapped ? index0 : index1)].generation;
        c.touching = trigger || distance <= contactOffset;
        if (!trigger) {
            c.approach = slots[size_t(c.A())].velocity - slots[size_t(c.B())].velocity;
            const btManifoldPoint& point = manifold->getContactPoint(closest);
            c.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
            const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);  // points from body1 towards body0
            c.normal = swapped ? -normal : normal;
        }
        if (packed) mSortKeys.push_back((PairBits(c) << mIndexBits) | mGathered.size());
        mGathered.push_back(c);
    }
    SortGathered(packed);
    // A compound shape meets another object through several manifolds: one pair, one report, in
    // contact when any of its manifolds is (and then reporting that one's point).
    mCurrent.clear();
    const uint64_t indexMask = mIndexBits >= 64 ? ~uint64_t(0) : (uint64_t(1) << mIndexBits) - 1;
    for (const uint64_t key : mSortKeys) {
        const Contact& c = mGathered[size_t(key & indexMask)];
        if (!mCurrent.empty() && mCurrent.back().order == c.order) {
            if (c.touching && !mCurrent.back().touching) mCurrent.back() = c;
            continue;
        }
        mCurrent.push_back(c);
    }
}

uint64_t ContactTracker::PairBits(const Contact& c) const {
    return (uint64_t(uint32_t(c.A())) << (mSlotBits + 1)) | (uint64_t(uint32_t(c.B())) << 1) |
           (c.Trigger() ? 1u : 0u);
}

// Sorted by small keys, not by moving the contacts: each key holds a contact's pair above its place
// in the gathered list, so equal pairs keep their gathered order. A crowded board sorts them by
// radix, in a few linear passes over 11-bit digits of the pair; a small one by comparison.
void ContactTracker::SortGathered(bool packed) {
    if (!packed) {
        // Beyond any world's size; sorted the slow way rather than wrong.
        std::stable_sort(mGathered.begin(), mGathered.end(),
                         [](const Contact& a, const Contact& b) { return a.order < b.order; });
        mIndexBits = 64;
        for (size_t i = 0; i < mGathered.size(); ++i)
            mSortKeys.push_back(i);
        return;
    }
    constexpr size_t kRadixFrom = 96;
    if (mSortKeys.size() < kRadixFrom) {
        std::sort(mSortKeys.begin(), mSortKeys.end());
        return;
    }
    constexpr int kDigitBits = 11;
    constexpr size_t kBuckets = size_t(1) << kDigitBits;
    mSortScratch.resize(mSortKeys.size());
    std::array<uint32_t, kBuckets> counts;
    for (int shift = mIndexBits; shift < mIndexBits + 2 * mSlotBits + 1; shift += kDigitBits) {
        counts.fill(0);
        for (const uint64_t key : mSortKeys)
            ++counts[(key >> shift) & (kBuckets - 1)];
        uint32_t start = 0;
        for (uint32_t& count : counts)
            start += std::exchange(count, start);
        for (const uint64_t key : mSortKeys)
            mSortScratch[counts[(key >> shift) & (kBuckets - 1)]++] = key;
        mSortKeys.swap(mSortScratch);
    }
}

// Walks both sorted lists like a merge. If the step before had pairs 1-2 and 1-5 and this one has
// 1-5 and 3-4, then 1-2 exits, 1-5 stays and 3-4 enters. Callbacks run in the middle of the walk,
// so they must not lead to Collect or Clear on this tracker.
void ContactTracker::Dispatch(std::vector<Slot>& slots, uint32_t step) {
    size_t i = 0, j = 0;
    const auto enter = [&](const Contact& now) {
        // A near pair makes no call but remains in the list, so its approach velocity is there
        // when it touches later.
        if (now.touching) Fire(Phase::Enter, now, now.approach, slots, step);
    };
    const auto exit = [&](const Contact& before) {
        if (before.touching) Fire(Phase::Exit, before, before.approach, slots, step);
    };
    while (i < mCurrent.size() || j < mPrevious.size()) {
        if (j == mPrevious.size() || (i < mCurrent.size() && mCurrent[i].order < mPrevious[j].order)) {
            enter(mCurrent[i++]);
        } else if (i == mCurrent.size() || mPrevious[j].order < mCurrent[i].order) {
            exit(mPrevious[j++]);
        } else {
            Contact& now = mCurrent[i];
            const Contact& before = mPrevious[j];
            // The same slots; if one was reused by another object meanwhile, these are two pairs.
            if (!now.SameGenerations(before)) {
                exit(before);
                enter(now);
            } else if (now.touching && before.touching) {
                Fire(Phase::Stay, now, now.approach, slots, step);
            } else if (now.touching) {
                // The solver may already have slowed the bodies during the near steps, so the
                // stored velocity is reported instead of this step's.
                Fire(Phase::Enter, now, before.approach, slots, step);  // came in from near
            } else {
                // Near on steps 1 and 2 and touching on step 3 reports the velocity of step 1,
                // because it is handed on here each time. After a real contact the fresh velocity
                // stays, as a new approach begins.
                if (!before.touching) now.approach = before.approach;  // still the speed it came near with
                exit(before);
            }
            ++i;
            ++j;
        }
    }
    // Counted before the swap, while mCurrent still holds this step's pairs; near pairs are left
    // out.
    mTouching =
        size_t(std::count_if(mCurrent.begin(), mCurrent.end(), [](const Contact& c) { return c.touching; }));
    // Swapping instead of copying lets both arrays keep their capacity.
    mPrevious.swap(mCurrent);
    mCurrent.clear();
}

namespace {

void RefreshListeners(Slot& s, uint32_t step) {
    // Each slot is checked at most once per step, however many pairs it is in. A component added
    // after that check gets its first call on a later step.
    if (s.listenersCheckedAt == step) return;
    s.listenersCheckedAt = step;
    const auto& components = s.object->Components();
    if (s.listenersOf == components.size()) return;
    s.listeners.clear();
    // Colliders and rigid bodies are left out, so an object with nothing else on it has an empty
    // list and Fire skips it.
    for (const auto& c : components)
        if (!dynamic_cast<Collider*>(c.get()) && !dynamic_cast<Rigidbody*>(c.get()))
            s.listeners.push_back(c.get());
    s.listenersOf = uint32_t(components.size());
}

}  // namespace

void ContactTracker::Fire(Phase phase, const Contact& contact, const glm::vec3& approach,
                          std::vector<Slot>& slots, uint32_t step) {
    const uint64_t keyA = contact.KeyA(), keyB = contact.KeyB();
    if (!SlotInPlay(slots, keyA) || !SlotInPlay(slots, keyB)) return;
    const size_t indices[2] = {size_t(contact.A()), size_t(contact.B())};
    GameObject* objects[2] = {slots[indices[0]].object, slots[indices[1]].object};
    bool called = false;  // after a callback both objects are checked again
    const Component::ContactHook hook = contact.Trigger()
                                            ? (phase == Phase::Enter  ? Component::kTriggerEnter
                                               : phase == Phase::Stay ? Component::kTriggerStay
                                                                      : Component::kTriggerExit)
                                            : (phase == Phase::Enter  ? Component::kCollisionEnter
                                               : phase == Phase::Stay ? Component::kCollisionStay
                                                                      : Component::kCollisionExit);
    for (int side = 0; side < 2; ++side) {
        RefreshListeners(slots[indices[side]], step);
        if (slots[indices[side]].listeners.empty()) continue;
        GameObject* other = objects[1 - side];
        Collision collision;
        if (!contact.Trigger()) {
            collision.gameObject = other;
            collision.relativeVelocity = side == 0 ? approach : -approach;
            collision.point = contact.point;
            collision.normal = side == 0 ? contact.normal : -contact.normal;
        }
        // Indexed afresh on every call: a callback may add objects (the slot array grows), take
        // either object out of play, or add components.
        for (size_t k = 0; k < slots[indices[side]].listeners.size(); ++k) {
            if (called && (!SlotInPlay(slots, keyA) || !SlotInPlay(slots, keyB))) return;
            // In play means active: an object turning inactive leaves play at once.
            Component* c = slots[indices[side]].listeners[k];
            if (!c->Enabled() || c->ContactHookIsEmpty(hook)) continue;
            called = true;
            if (contact.Trigger()) {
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

// Forgets all pairs without sending Exit. Pairs still touching at the next Collect are reported as
// Enter again.
void ContactTracker::Clear() {
    mCurrent.clear();
    mPrevious.clear();
    mTouching = 0;
}

}  // namespace engine::bullet
