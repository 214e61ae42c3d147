#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

// Where a sphere meets a box or a capsule: the unit normal from the other shape's surface towards
// the sphere, the closest point on the other shape's surface and the signed distance between the
// surfaces (negative while they overlap).
struct SphereContact {
    btVector3 normal;
    btVector3 pointOnOther;
    btScalar distance;
};

// The shapes as Bullet's GJK with margins sees them: a box is its margin-less core grown by its
// margin (rounded edges and corners), a capsule its segment grown by its radius, a sphere its centre
// grown by its radius. A centre inside the core box leaves through the face it is nearest to. Both
// return false when the surfaces are more than `maxDistance` apart.
bool SphereBoxContact(const btVector3& centre, btScalar radius, const btBoxShape& box,
                      const btTransform& boxPlacement, btScalar maxDistance, SphereContact& out);
bool SphereCapsuleContact(const btVector3& centre, btScalar radius, const btCapsuleShape& capsule,
                          const btTransform& capsulePlacement, btScalar maxDistance, SphereContact& out);

// The exact narrowphase of a sphere against a box or a capsule, in either order. Bullet sends these
// pairs through general GJK and EPA, most of a full board's collision time; this gives the same
// points (one per step, kept in a manifold of the pair's own) from a closed form.
class SphereConvexAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    enum class Other { Box, Capsule };

    SphereConvexAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& ci,
                          const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          Other other, bool sphereIsBody1);
    ~SphereConvexAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    // Fast bodies are swept by the world itself, not through the pair's algorithm.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (mManifold && mOwnManifold) manifolds.push_back(mManifold);
    }

    // Made from the dispatcher's pooled memory, as Bullet's own algorithms are.
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        CreateFunc(Other other, bool sphereIsBody1) : mOther(other) { m_swapped = sphereIsBody1; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;

    private:
        Other mOther;
    };

private:
    btPersistentManifold* mManifold;
    bool mOwnManifold = false;
    Other mOther;
    bool mSphereIsBody1;
};

// Sends sphere-box and sphere-capsule pairs, both orders, to SphereConvexAlgorithm, for contact
// points and for closest-point queries alike.
void RegisterSphereNarrowphase(btCollisionDispatcher& dispatcher);

}  // namespace engine::bullet
