#include "engine/physics/BulletSetup.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <cmath>

namespace engine::bullet {
namespace {

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

}  // namespace

void ApplyWorldSettings(btDiscreteDynamicsWorld& world) {
    world.setGravity(btVector3(0, kGravityY, 0));
    world.setForceUpdateAllAabbs(false);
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
    m_tmpSolverContactFrictionConstraintPool.reserve(contacts * 2);
    m_orderTmpConstraintPool.reserve(contacts);
    m_orderFrictionConstraintPool.reserve(contacts * 2);
}

void MakeStaticAsleep(btCollisionObject& object) {
    object.forceActivationState(ISLAND_SLEEPING);
}

float DragToDamping(float drag, float dt) {
    if (!(drag > 0.0f) || !std::isfinite(drag) || !(dt > 0.0f)) return 0.0f;
    // Bullet scales velocity by (1 - damping)^dt each step.
    const double perStep = 1.0 / (1.0 + double(drag) * double(dt));
    const double damping = 1.0 - std::pow(perStep, 1.0 / double(dt));
    return float(damping < 0.0 ? 0.0 : damping > 1.0 ? 1.0 : damping);
}

}  // namespace engine::bullet
