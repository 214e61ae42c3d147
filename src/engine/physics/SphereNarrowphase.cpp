#include "engine/physics/SphereNarrowphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <new>

namespace engine::bullet {
namespace {

// A centre closer than this to the core (a box's margin-less box, a capsule's segment) is taken
// as lying on it: the direction towards it is no longer worth trusting.
constexpr btScalar kOnCore = btScalar(1e-6);

// Finishes a contact found in the other shape's own frame: into the world, and within reach.
bool Place(const btTransform& placement, const btVector3& normalLocal, const btVector3& pointLocal,
           btScalar distance, btScalar maxDistance, SphereContact& out) {
    if (!(distance <= maxDistance)) return false;  // also a placement that is not finite
    out.normal = placement.getBasis() * normalLocal;
    out.pointOnOther = placement * pointLocal;
    out.distance = distance;
    return true;
}

}  // namespace

bool SphereBoxContact(const btVector3& centre, btScalar radius, const btBoxShape& box,
                      const btTransform& boxPlacement, btScalar maxDistance, SphereContact& out) {
    btScalar margin = box.getMargin();
    btVector3 core = box.getHalfExtentsWithoutMargin();
    if (core.x() < 0 || core.y() < 0 || core.z() < 0) {
        // Thinner than twice its margin, its core has a negative size, which GJK reads as faces
        // inside out: they end where the box's size puts them. The same here, with the rounding
        // shrunk to the thinnest half extent.
        const btVector3 full = box.getHalfExtentsWithMargin();
        margin = btMax(btMin(full.x(), btMin(full.y(), full.z())), btScalar(0));
        core.setValue(btMax(full.x() - margin, btScalar(0)), btMax(full.y() - margin, btScalar(0)),
                      btMax(full.z() - margin, btScalar(0)));
    }
    const btVector3 local = boxPlacement.invXform(centre);
    const btVector3 nearest(btClamped(local.x(), -core.x(), core.x()),
                            btClamped(local.y(), -core.y(), core.y()),
                            btClamped(local.z(), -core.z(), core.z()));
    const btVector3 away = local - nearest;
    const btScalar away2 = away.length2();
    const btScalar reach = maxDistance + margin + radius;
    if (reach < 0 || away2 > reach * reach) return false;
    if (away2 > kOnCore * kOnCore) {
        const btScalar length = btSqrt(away2);
        const btVector3 normal = away / length;
        return Place(boxPlacement, normal, nearest + normal * margin, length - margin - radius, maxDistance,
                     out);
    }
    // The centre is inside the core: out through the face it is nearest to, as Bullet's penetration
    // solver pushes it.
    int axis = 0;
    btScalar depth = core[0] - btFabs(local[0]);
    for (int i = 1; i < 3; ++i) {
        const btScalar d = core[i] - btFabs(local[i]);
        if (d < depth) depth = d, axis = i;
    }
    const btScalar side = local[axis] < 0 ? btScalar(-1) : btScalar(1);
    btVector3 normal(0, 0, 0);
    normal[axis] = side;
    btVector3 point = local;
    point[axis] = side * (core[axis] + margin);
    return Place(boxPlacement, normal, point, -depth - margin - radius, maxDistance, out);
}

bool SphereCapsuleContact(const btVector3& centre, btScalar radius, const btCapsuleShape& capsule,
                          const btTransform& capsulePlacement, btScalar maxDistance, SphereContact& out) {
    const int up = capsule.getUpAxis();
    const btScalar half = capsule.getHalfHeight();
    const btScalar capRadius = capsule.getRadius();
    const btVector3 local = capsulePlacement.invXform(centre);
    btVector3 nearest(0, 0, 0);
    nearest[up] = btClamped(local[up], -half, half);
    const btVector3 away = local - nearest;
    const btScalar away2 = away.length2();
    const btScalar reach = maxDistance + capRadius + radius;
    if (reach < 0 || away2 > reach * reach) return false;
    const btScalar length = btSqrt(away2);
    btVector3 normal(0, 0, 0);
    if (away2 > kOnCore * kOnCore)
        normal = away / length;
    else
        normal[(up + 1) % 3] = 1;  // on the segment itself: any way across it is as short
    return Place(capsulePlacement, normal, nearest + normal * capRadius, length - capRadius - radius,
                 maxDistance, out);
}

SphereConvexAlgorithm::SphereConvexAlgorithm(btPersistentManifold* manifold,
                                             const btCollisionAlgorithmConstructionInfo& ci,
                                             const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1, Other other,
                                             bool sphereIsBody1)
    : btActivatingCollisionAlgorithm(ci, body0, body1),
      mManifold(manifold),
      mOther(other),
      mSphereIsBody1(sphereIsBody1) {}

SphereConvexAlgorithm::~SphereConvexAlgorithm() {
    if (mOwnManifold && mManifold) m_dispatcher->releaseManifold(mManifold);
}

void SphereConvexAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                             btManifoldResult* result) {
    // The manifold keeps the pair's order, as the convex-convex algorithm's does.
    if (!mManifold) {
        mManifold = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        mOwnManifold = true;
    }
    result->setPersistentManifold(mManifold);

    const btCollisionObjectWrapper* sphereWrap = mSphereIsBody1 ? body1 : body0;
    const btCollisionObjectWrapper* otherWrap = mSphereIsBody1 ? body0 : body1;
    const btVector3& centre = sphereWrap->getWorldTransform().getOrigin();
    const btScalar radius = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape())->getRadius();
    const btScalar maxDistance =
        mManifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    SphereContact contact;
    const bool near =
        mOther == Other::Box
            ? SphereBoxContact(centre, radius,
                               *static_cast<const btBoxShape*>(otherWrap->getCollisionShape()),
                               otherWrap->getWorldTransform(), maxDistance, contact)
            : SphereCapsuleContact(centre, radius,
                                   *static_cast<const btCapsuleShape*>(otherWrap->getCollisionShape()),
                                   otherWrap->getWorldTransform(), maxDistance, contact);
    if (near) {
        // Bullet's points: the normal on body 1 pointing towards body 0, the point on body 1.
        if (mSphereIsBody1)
            result->addContactPoint(-contact.normal, centre - contact.normal * radius, contact.distance);
        else
            result->addContactPoint(contact.normal, contact.pointOnOther, contact.distance);
    }
    if (mOwnManifold) result->refreshContactPoints();
}

btCollisionAlgorithm* SphereConvexAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereConvexAlgorithm));
    return new (memory) SphereConvexAlgorithm(ci.m_manifold, ci, body0, body1, mOther, m_swapped);
}

void RegisterSphereNarrowphase(btCollisionDispatcher& dispatcher) {
    using Other = SphereConvexAlgorithm::Other;
    // The dispatcher keeps pointers to these for its lifetime: they live as long as the program.
    static SphereConvexAlgorithm::CreateFunc sphereBox(Other::Box, false), boxSphere(Other::Box, true),
        sphereCapsule(Other::Capsule, false), capsuleSphere(Other::Capsule, true);
    const struct {
        int type0, type1;
        btCollisionAlgorithmCreateFunc* create;
    } pairs[] = {
        {SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox},
        {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere},
        {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &sphereCapsule},
        {CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &capsuleSphere},
    };
    for (const auto& pair : pairs) {
        dispatcher.registerCollisionCreateFunc(pair.type0, pair.type1, pair.create);
        dispatcher.registerClosestPointsCreateFunc(pair.type0, pair.type1, pair.create);
    }
}

}  // namespace engine::bullet
