/*
 * Configures Bullet in pieces the caller puts together: a broadphase, a solver with reserved
 * arrays, a dispatcher with its own near callback, and settings for worlds and bodies. During a
 * step Bullet hands each overlapping broadphase pair to the near callback, which finds the pair's
 * algorithm and lets it write contact points. The breaking threshold and the friction and
 * restitution callbacks are Bullet globals, so setting them here affects every Bullet world in the
 * process.
 */
#include "engine/physics/BulletSetup.h"

#include "engine/physics/SphereNarrowphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

namespace engine::bullet {
namespace {

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Bullet's own near callback, except that two spheres get points up to the contact offset apart:
// their algorithm otherwise adds points only while they overlap. The other algorithms this world
// uses add points up to the breaking threshold anyway, and a closest-point distance would switch
// triangle meshes to Bullet's query-only path.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* object0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* object1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.needsCollision(object0, object1)) return;
    btCollisionObjectWrapper wrap0(nullptr, object0->getCollisionShape(), object0,
                                   object0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wrap1(nullptr, object1->getCollisionShape(), object1,
                                   object1->getWorldTransform(), -1, -1);
    // Found once and kept in the pair, so later steps reuse the algorithm and the contact manifold
    // it holds.
    if (!pair.m_algorithm)
        pair.m_algorithm = dispatcher.findAlgorithm(&wrap0, &wrap1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    btManifoldResult result(&wrap0, &wrap1);
    // The cast to OffsetDispatcher holds because only that class's constructor installs this
    // callback; installing it on a plain btCollisionDispatcher would make the cast invalid.
    if (object0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
        object1->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        result.m_closestPointDistanceThreshold = static_cast<OffsetDispatcher&>(dispatcher).ContactOffset();
    if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
        pair.m_algorithm->processCollision(&wrap0, &wrap1, info, &result);
    } else {
        // Continuous dispatch adds no points here; it only lowers the shared time of impact to the
        // earliest one found.
        const btScalar toi = pair.m_algorithm->calculateTimeOfImpact(object0, object1, info, &result);
        if (info.m_timeOfImpact > toi) info.m_timeOfImpact = toi;
    }
}

}  // namespace

OffsetDispatcher::OffsetDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    gContactBreakingThreshold = kContactBreakingThreshold;
    setDispatcherFlags(getDispatcherFlags() & ~CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
    setNearCallback(&NearCallback);
    RegisterSphereNarrowphase(*this);
}

void OffsetDispatcher::SetContactOffset(float offset) {
    // The upper limit is 0.02 × 0.9 = 0.018, strictly below the breaking threshold. NaN and
    // infinity are caught first, since clamp would let NaN through.
    mContactOffset = std::isfinite(offset) ? std::clamp(offset, 0.0f, kContactBreakingThreshold * 0.9f)
                                           : kDefaultContactOffset;
}

void ApplyWorldSettings(btDiscreteDynamicsWorld& world) {
    world.setGravity(btVector3(0, kGravityY, 0));
    world.setForceUpdateAllAabbs(false);
    // Bullet compares this with a squared residual, so the 0.001 m/s limit is passed as 0.000001.
    world.getSolverInfo().m_leastSquaresResidualThreshold = kSolverResidual * kSolverResidual;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
}

std::unique_ptr<btBroadphaseInterface> MakeBroadphase() {
    const btVector3 half(kWorldHalfExtent, kWorldHalfExtent, kWorldHalfExtent);
    return std::make_unique<bt32BitAxisSweep3>(-half, half, kMaxObjects, nullptr,
                                               /*disableRaycastAccelerator=*/true);
}

PresizedSolver::PresizedSolver(int contacts, int bodies) {
    m_tmpSolverBodyPool.reserve(bodies);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    // Room for two friction rows per contact: 4096 for the default 2048 contacts.
    m_tmpSolverContactFrictionConstraintPool.reserve(contacts * 2);
    m_orderTmpConstraintPool.reserve(contacts);
    m_orderFrictionConstraintPool.reserve(contacts * 2);
}

void ApplyBodySettings(btRigidBody& body) {
    if (body.getCollisionShape() && body.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        body.setFlags(body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

void MakeStaticAsleep(btCollisionObject& object) {
    // Forced, because the plain setter ignores the request on an object whose deactivation is
    // disabled.
    object.forceActivationState(ISLAND_SLEEPING);
}

float DragToDamping(float drag, float dt) {
    // Written as negated comparisons so that NaN also ends here and yields no damping.
    if (!(drag > 0.0f) || !std::isfinite(drag) || !(dt > 0.0f)) return 0.0f;
    // Bullet scales velocity by (1 - damping)^dt each step.
    const double perStep = 1.0 / (1.0 + double(drag) * double(dt));
    // Undoes Bullet's power of dt. With drag 1 and dt 0.02, perStep is 1 / 1.02 ≈ 0.9804, its 50th
    // power is about 0.3715 and the damping about 0.6285; Bullet then scales by 0.3715^0.02 ≈
    // 0.9804 again.
    const double damping = 1.0 - std::pow(perStep, 1.0 / double(dt));
    return float(damping < 0.0 ? 0.0 : damping > 1.0 ? 1.0 : damping);
}

}  // namespace engine::bullet
