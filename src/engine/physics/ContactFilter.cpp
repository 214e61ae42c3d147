/*
 * Decides from two packed integers whether two objects may form a pair: the category table and the
 * layer matrix must both agree. The broadphase filter holds the matrix by reference, so an edit
 * applies to pairs tested afterwards.
 */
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
    // A Bullet user index left at its default of -1 unpacks to category 255, which the bounds
    // check turns into no meeting.
    return ia < kCount && ib < kCount && kMeet[ia][ib];
}

void LayerMatrix::Set(int a, int b, bool meet) {
    // Wraps the layer into 0 to 31 (35 becomes 3), keeping the row index and shift in range.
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
    return PairMeets(PackedOf(proxy0), PackedOf(proxy1), mLayers);
}

}  // namespace engine::bullet
