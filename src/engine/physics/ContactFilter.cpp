#include "engine/physics/ContactFilter.h"

namespace engine::bullet {
namespace {

using C = Category;
constexpr int kCount = 7;
// Rows and columns in Category order: S, ST, D, DT, K, KT, Parked.
constexpr bool kMeet[kCount][kCount] = {
    /* S  */ {false, false, true, true, false, true, false},
    /* ST */ {false, false, true, true, true, true, false},
    /* D  */ {true, true, true, true, true, true, false},
    /* DT */ {true, true, true, true, true, true, false},
    /* K  */ {false, true, true, true, false, true, false},
    /* KT */ {true, true, true, true, true, true, false},
    /* P  */ {false, false, false, false, false, false, false},
};

}  // namespace

bool CategoriesMeet(Category a, Category b) {
    const int ia = int(a), ib = int(b);
    return ia < kCount && ib < kCount && kMeet[ia][ib];
}

void LayerMatrix::Set(int a, int b, bool meet) {
    a &= 31;
    b &= 31;
    if (meet) {
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    } else {
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    }
}

bool PairMeets(int packedA, int packedB, const LayerMatrix& layers) {
    return CategoriesMeet(CategoryOf(packedA), CategoryOf(packedB)) &&
           layers.Meet(LayerOf(packedA), LayerOf(packedB));
}

bool BroadphaseFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const Category ca = CategoryOf(a->getUserIndex2());
    const Category cb = CategoryOf(b->getUserIndex2());
    if (ca == Category::Parked || cb == Category::Parked) return false;
    return !(IsFixed(ca) && IsFixed(cb));
}

bool EngineDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    if (!body0->isActive() && !body1->isActive()) return false;
    if (!body0->checkCollideWith(body1) || !body1->checkCollideWith(body0)) return false;
    return PairMeets(body0->getUserIndex2(), body1->getUserIndex2(), mLayers);
}

}  // namespace engine::bullet
