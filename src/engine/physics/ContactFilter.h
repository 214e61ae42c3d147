#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "engine/physics/BulletSetup.h"

namespace engine::bullet {

// What a Bullet object is to the engine. Stored with its layer in the object's second user index,
// so the broadphase and the narrowphase can decide from the object alone.
enum class Category : uint8_t {
    Static,         // a collider without a rigid body
    StaticTrigger,  // a trigger collider without a rigid body
    Dynamic,
    DynamicTrigger,  // a rigid body whose colliders are triggers
    Kinematic,
    KinematicTrigger,
    Parked,  // its object is inactive: kept for reuse, meets nothing
};

inline bool IsTrigger(Category c) {
    return c == Category::StaticTrigger || c == Category::DynamicTrigger || c == Category::KinematicTrigger;
}
inline bool IsFixed(Category c) {
    return c == Category::Static || c == Category::StaticTrigger;
}

// Whether two categories produce contacts and events, as in the common engines: a dynamic body
// meets everything; a kinematic body meets dynamic bodies and triggers; two fixed colliders, or a
// kinematic body and a plain collider, never meet.
bool CategoriesMeet(Category a, Category b);

inline int PackUserIndex(Category c, int layer) {
    return int(c) | ((layer & 31) << 8);
}
inline Category CategoryOf(int packed) {
    return Category(packed & 0xff);
}
inline int LayerOf(int packed) {
    return (packed >> 8) & 31;
}

// Which layers meet which; symmetric, all on by default.
struct LayerMatrix {
    uint32_t rows[32];
    LayerMatrix() {
        for (uint32_t& r : rows)
            r = ~0u;
    }
    bool Meet(int a, int b) const { return (rows[a & 31] >> (b & 31)) & 1u; }
    void Set(int a, int b, bool meet);
};

bool PairMeets(int packedA, int packedB, const LayerMatrix& layers);

// A Bullet object carries its packed category and layer as its second user index and its slot
// index as its first. Its broadphase proxy takes every Bullet group and mask, so Bullet's own
// queries (the sweep of a continuous body) leave the decision to the engine's filter.
inline constexpr int kAllGroups = -1;
inline int PackedOf(const btCollisionObject* object) {
    return object->getUserIndex2();
}
inline int32_t SlotOf(const btCollisionObject* object) {
    return object->getUserIndex();
}
inline int PackedOf(const btBroadphaseProxy* proxy) {
    return PackedOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Pairs only objects whose categories and layers meet. An object whose category or layer changes
// is taken out of the broadphase and put back, so its pairs are decided again.
class BroadphaseFilter final : public btOverlapFilterCallback {
public:
    explicit BroadphaseFilter(const LayerMatrix& layers) : mLayers(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const LayerMatrix& mLayers;
};

class EngineDispatcher final : public OffsetDispatcher {
public:
    // The manifold list is sized for a full board up front, so a record number of touching pairs
    // does not grow it in the middle of play.
    explicit EngineDispatcher(btCollisionConfiguration* config, int manifolds = 4096)
        : OffsetDispatcher(config) {
        m_manifoldsPtr.reserve(manifolds);
    }
};

}  // namespace engine::bullet
