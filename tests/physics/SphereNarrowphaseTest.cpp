// The closed-form sphere-box and sphere-capsule contacts: the points Bullet's GJK would find, in
// both pair orders, and the behaviour of balls meeting boxes and pegs built on them.
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <memory>
#include <ostream>

#include "PhysicsFixture.h"
#include "engine/physics/BulletSetup.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kBallRadius = 0.3f;

enum class Shape { Box, ThinBox, CapsuleY, CapsuleZ };

struct Placement {
    const char* name;
    Shape shape;
    btTransform placement;      // of the box or capsule
    btVector3 centre;           // of the ball
    bool touches;               // a contact point within Bullet's kept distance
    float distance;             // between the surfaces, negative while overlapping
    btVector3 normal;           // from the other shape towards the ball
    btVector3 point;            // on the other shape's surface
    bool gjkComparable = true;  // the centre is not exactly on the core, where any way out is as good
};

std::ostream& operator<<(std::ostream& out, const Placement& p) {
    return out << p.name;
}

// The box: full half extents (1, 0.5, 2) with Bullet's default margin of 0.04, so its core's are
// (0.96, 0.46, 1.96). The thin box, (1, 0.02, 1), is thinner than its margin. The capsules: radius 0.12 and a
// segment of half height 0.6.
std::unique_ptr<btConvexShape> MakeShape(Shape shape) {
    switch (shape) {
        case Shape::Box:
            return std::make_unique<btBoxShape>(btVector3(1.0f, 0.5f, 2.0f));
        case Shape::ThinBox:
            return std::make_unique<btBoxShape>(btVector3(1.0f, 0.02f, 1.0f));
        case Shape::CapsuleY:
            return std::make_unique<btCapsuleShape>(0.12f, 1.2f);
        case Shape::CapsuleZ:
            return std::make_unique<btCapsuleShapeZ>(0.12f, 1.2f);
    }
    return nullptr;
}

btTransform At(float x, float y, float z, float degreesAboutZ = 0.0f) {
    return btTransform(btQuaternion(btVector3(0, 0, 1), glm::radians(degreesAboutZ)), btVector3(x, y, z));
}

// A bare Bullet world with one ball and one box or capsule, added in the order asked for (the
// first added is the pair's body 0). With `engineDispatch` it uses the engine's dispatcher, else
// Bullet's plain one (GJK and EPA for these pairs).
class TwoBodyWorld {
public:
    TwoBodyWorld(const Placement& p, bool ballFirst, bool engineDispatch)
        : mShape(MakeShape(p.shape)), mBall(kBallRadius) {
        if (engineDispatch) {
            mDispatcher = std::make_unique<bullet::OffsetDispatcher>(&mConfig);
        } else {
            mDispatcher = std::make_unique<btCollisionDispatcher>(&mConfig);
            mDispatcher->setDispatcherFlags(
                mDispatcher->getDispatcherFlags() &
                ~btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
        }
        mBroadphase = bullet::MakeBroadphase();
        mWorld = std::make_unique<btDiscreteDynamicsWorld>(mDispatcher.get(), mBroadphase.get(), &mSolver,
                                                           &mConfig);
        btVector3 inertia;
        mBall.calculateLocalInertia(1, inertia);
        mBallBody = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &mBall, inertia));
        mBallBody->setWorldTransform(btTransform(btQuaternion::getIdentity(), p.centre));
        mOther.setCollisionShape(mShape.get());
        mOther.setWorldTransform(p.placement);
        if (ballFirst) mWorld->addRigidBody(mBallBody.get());
        mWorld->addCollisionObject(&mOther, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
        if (!ballFirst) mWorld->addRigidBody(mBallBody.get());
        mWorld->performDiscreteCollisionDetection();
    }
    ~TwoBodyWorld() {
        mWorld->removeRigidBody(mBallBody.get());
        mWorld->removeCollisionObject(&mOther);
    }

    const btPersistentManifold* Manifold() const {
        return mDispatcher->getNumManifolds() == 1 ? mDispatcher->getManifoldByIndexInternal(0) : nullptr;
    }
    const btCollisionObject* Ball() const { return mBallBody.get(); }

private:
    btDefaultCollisionConfiguration mConfig;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    btSequentialImpulseConstraintSolver mSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> mWorld;
    std::unique_ptr<btConvexShape> mShape;
    btSphereShape mBall;
    std::unique_ptr<btRigidBody> mBallBody;
    btCollisionObject mOther;
};

// A manifold point read from the ball's side: normal towards the ball, point on the other shape.
struct Seen {
    float distance;
    btVector3 normal, pointOnOther, pointOnBall;
};

Seen Read(const btPersistentManifold& manifold, const btCollisionObject* ball) {
    const btManifoldPoint& point = manifold.getContactPoint(0);
    // The normal points from body 1 towards body 0; positionWorldOnB lies on body 1.
    if (manifold.getBody0() == ball)
        return {point.getDistance(), point.m_normalWorldOnB, point.getPositionWorldOnB(),
                point.getPositionWorldOnA()};
    return {point.getDistance(), -point.m_normalWorldOnB, point.getPositionWorldOnA(),
            point.getPositionWorldOnB()};
}

void ExpectNear(const btVector3& actual, const btVector3& expected, float tolerance, const char* what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " [" << i << "]";
}

class SphereContactTest : public ::testing::TestWithParam<std::tuple<Placement, bool>> {};

TEST_P(SphereContactTest, PointsFollowTheRoundedShapes) {
    const auto& [p, ballFirst] = GetParam();
    TwoBodyWorld world(p, ballFirst, /*engineDispatch=*/true);
    const btPersistentManifold* manifold = world.Manifold();
    ASSERT_NE(manifold, nullptr);
    EXPECT_EQ(manifold->getBody0() == world.Ball(), ballFirst) << "the pair is in the order asked for";
    if (!p.touches) {
        EXPECT_EQ(manifold->getNumContacts(), 0);
        return;
    }
    ASSERT_EQ(manifold->getNumContacts(), 1);
    const Seen seen = Read(*manifold, world.Ball());
    EXPECT_NEAR(seen.distance, p.distance, 1e-5f);
    ExpectNear(seen.normal, p.normal.normalized(), 1e-5f, "normal");
    ExpectNear(seen.pointOnOther, p.point, 1e-5f, "point on the other shape");
    ExpectNear(seen.pointOnBall, p.centre - seen.normal * kBallRadius, 1e-5f, "point on the ball");
    EXPECT_FLOAT_EQ(seen.normal.length(), 1.0f);
}

const float kDiagonal = 1.0f / std::sqrt(2.0f);
const float kCubeDiagonal = 1.0f / std::sqrt(3.0f);
const float kSin30 = 0.5f, kCos30 = std::sqrt(3.0f) / 2.0f;

const Placement kPlacements[] = {
    {"AboveTheTopWithinReach",
     Shape::Box,
     At(0, 0, 0),
     {0.2f, 0.81f, -0.5f},
     true,
     0.01f,
     {0, 1, 0},
     {0.2f, 0.5f, -0.5f}},
    {"AboveTheTopOutOfReach", Shape::Box, At(0, 0, 0), {0, 0.83f, 0}, false, 0, {}, {}},
    {"TouchingTheTop", Shape::Box, At(0, 0, 0), {0, 0.8f, 0}, true, 0, {0, 1, 0}, {0, 0.5f, 0}},
    {"IntoTheTop", Shape::Box, At(0, 0, 0), {0.5f, 0.7f, 1}, true, -0.1f, {0, 1, 0}, {0.5f, 0.5f, 1}},
    {"UnderTheBottom",
     Shape::Box,
     At(0, 0, 0),
     {0.5f, -0.79f, 1},
     true,
     -0.01f,
     {0, -1, 0},
     {0.5f, -0.5f, 1}},
    // Between the core and the face: still the face's distance.
    {"CentreWithinTheMargin", Shape::Box, At(0, 0, 0), {0, 0.48f, 0}, true, -0.32f, {0, 1, 0}, {0, 0.5f, 0}},
    // Inside the core: out through the nearest face (x at 0.06, y at 0.36, z at 1.06).
    {"CentreInsideNearTheSide",
     Shape::Box,
     At(0, 0, 0),
     {0.9f, 0.1f, 0.9f},
     true,
     -0.4f,
     {1, 0, 0},
     {1, 0.1f, 0.9f}},
    {"CentreAtTheMiddle", Shape::Box, At(0, 0, 0), {0, 0, 0}, true, -0.8f, {0, 1, 0}, {0, 0.5f, 0}, false},
    {"CentreOnTheCoreFace",
     Shape::Box,
     At(0, 0, 0),
     {0.3f, 0.46f, 0},
     true,
     -0.34f,
     {0, 1, 0},
     {0.3f, 0.5f, 0},
     false},
    // Off an edge the box is rounded by its margin: a sharp box would read -0.0066 here.
    {"OffTheRoundedEdge",
     Shape::Box,
     At(0, 0, 0),
     {0.96f + 0.35f * kDiagonal, 0.46f + 0.35f * kDiagonal, 0.3f},
     true,
     0.01f,
     {1, 1, 0},
     {0.96f + 0.04f * kDiagonal, 0.46f + 0.04f * kDiagonal, 0.3f}},
    {"IntoTheRoundedCorner",
     Shape::Box,
     At(0, 0, 0),
     {0.96f + 0.33f * kCubeDiagonal, 0.46f + 0.33f * kCubeDiagonal, 1.96f + 0.33f * kCubeDiagonal},
     true,
     -0.01f,
     {1, 1, 1},
     {0.96f + 0.04f * kCubeDiagonal, 0.46f + 0.04f * kCubeDiagonal, 1.96f + 0.04f * kCubeDiagonal}},
    // Turned 30 degrees about z and moved: up is (-sin 30, cos 30), right (cos 30, sin 30).
    {"OnATurnedBox",
     Shape::Box,
     At(1, 2, 0, 30),
     {1 - kSin30 * 0.78f + kCos30 * 0.4f, 2 + kCos30 * 0.78f + kSin30 * 0.4f, 0.5f},
     true,
     -0.02f,
     {-kSin30, kCos30, 0},
     {1 - kSin30 * 0.5f + kCos30 * 0.4f, 2 + kCos30 * 0.5f + kSin30 * 0.4f, 0.5f}},
    {"IntoATurnedBoxsSide",
     Shape::Box,
     At(1, 2, 0, 30),
     {1 + kCos30 * 1.25f, 2 + kSin30 * 1.25f, -1.0f},
     true,
     -0.05f,
     {kCos30, kSin30, 0},
     {1 + kCos30 * 1.0f, 2 + kSin30 * 1.0f, -1.0f}},
    // Thinner than its margins: its faces still lie where its size puts them, as GJK finds them.
    {"AboveAThinBox",
     Shape::ThinBox,
     At(0, 0, 0),
     {0.1f, 0.33f, 0},
     true,
     0.01f,
     {0, 1, 0},
     {0.1f, 0.02f, 0}},
    {"IntoAThinBox",
     Shape::ThinBox,
     At(0, 0, 0),
     {0.1f, -0.3f, 0.5f},
     true,
     -0.02f,
     {0, -1, 0},
     {0.1f, -0.02f, 0.5f}},

    {"BesideAPegWithinReach",
     Shape::CapsuleZ,
     At(0, 0, 0),
     {0.43f, 0, 0.2f},
     true,
     0.01f,
     {1, 0, 0},
     {0.12f, 0, 0.2f}},
    {"BesideAPegOutOfReach", Shape::CapsuleZ, At(0, 0, 0), {0, 0.45f, 0}, false, 0, {}, {}},
    {"OnAPeg", Shape::CapsuleZ, At(0, 0, 0), {0, 0.3f, 0.2f}, true, -0.12f, {0, 1, 0}, {0, 0.12f, 0.2f}},
    {"AgainstTheCap",
     Shape::CapsuleY,
     At(0, 0, 0),
     {0.1f, 1.0f, 0},
     true,
     std::sqrt(0.17f) - 0.42f,
     {0.1f, 0.4f, 0},
     btVector3(0, 0.6f, 0) + btVector3(0.1f, 0.4f, 0).normalized() * 0.12f},
    {"PastTheEnd", Shape::CapsuleZ, At(0, 0, 0), {0, 0, 1.02f}, true, 0, {0, 0, 1}, {0, 0, 0.72f}},
    {"CentreOnTheSegment",
     Shape::CapsuleZ,
     At(0, 0, 0),
     {0, 0, 0.1f},
     true,
     -0.42f,
     {1, 0, 0},
     {0.12f, 0, 0.1f},
     false},
    // A capsule along y turned a quarter about z lies along x.
    {"OnALyingCapsule",
     Shape::CapsuleY,
     At(2, 1, 0, 90),
     {2.5f, 1.41f, 0},
     true,
     -0.01f,
     {0, 1, 0},
     {2.5f, 1.12f, 0}},
};

std::string PlacementName(const ::testing::TestParamInfo<std::tuple<Placement, bool>>& param) {
    return std::string(std::get<0>(param.param).name) +
           (std::get<1>(param.param) ? "_BallFirst" : "_BallSecond");
}

INSTANTIATE_TEST_SUITE_P(Placements, SphereContactTest,
                         ::testing::Combine(::testing::ValuesIn(kPlacements), ::testing::Bool()),
                         PlacementName);

// Where the centre lies on the core itself any way out is as short, and GJK's pick is its own.
std::vector<Placement> GjkComparable() {
    std::vector<Placement> out;
    for (const Placement& p : kPlacements)
        if (p.gjkComparable) out.push_back(p);
    return out;
}

class SphereGjkAgreementTest : public SphereContactTest {};

// The same placement through Bullet's own GJK and EPA: the same point within its tolerance.
TEST_P(SphereGjkAgreementTest, SamePointAsBulletsGjk) {
    const auto& [p, ballFirst] = GetParam();
    TwoBodyWorld exact(p, ballFirst, /*engineDispatch=*/true);
    TwoBodyWorld gjk(p, ballFirst, /*engineDispatch=*/false);
    ASSERT_NE(gjk.Manifold(), nullptr);
    ASSERT_EQ(exact.Manifold()->getNumContacts(), gjk.Manifold()->getNumContacts());
    if (gjk.Manifold()->getNumContacts() == 0) return;
    const Seen a = Read(*exact.Manifold(), exact.Ball());
    const Seen b = Read(*gjk.Manifold(), gjk.Ball());
    EXPECT_NEAR(a.distance, b.distance, 1e-3f);
    ExpectNear(a.normal, b.normal, 2e-3f, "normal");
    ExpectNear(a.pointOnOther, b.pointOnOther, 1e-3f, "point on the other shape");
}

INSTANTIATE_TEST_SUITE_P(Placements, SphereGjkAgreementTest,
                         ::testing::Combine(::testing::ValuesIn(GjkComparable()), ::testing::Bool()),
                         PlacementName);

// Balls of the engine's world meeting boxes and pegs.
class SphereMeetsShapesTest : public PhysicsFixture {
protected:
    GameObject* Peg(const std::string& name, const glm::vec3& position, float radius) {
        auto* peg = GameObject::Create(name);
        peg->transform().SetPosition(position);
        auto* capsule = peg->AddComponent<CapsuleCollider>();
        capsule->mDirection = 2;
        capsule->mRadius = radius;
        capsule->mHeight = 1.2f;
        peg->AddComponent<Recorder>();
        return peg;
    }
};

// Enter on the first step, Stay on every step it rolls, Exit once on the step it leaves the end.
TEST_F(SphereMeetsShapesTest, BallRollingOffATiltedBoxEntersOnceStaysEveryStepExitsOnce) {
    GameObject* slope = Box("Slope", {0, 0, 0}, {8, 1, 4});
    const float a = glm::radians(10.0f);
    slope->transform().SetLocalEulerAngles({0, 0, -10.0f});
    // Resting on the top face 3 units up the slope: (-3, 1) in the slope's frame.
    GameObject* ball = Ball("Ball", {-3 * std::cos(a) + std::sin(a), 3 * std::sin(a) + std::cos(a), 0});
    BodyOf(ball)->mConstraints = int32_t(kFreezePositionZ);
    Recorder* events = RecorderOf(ball);
    std::vector<std::string> perStep;
    for (int step = 0; step < 300; ++step) {
        const size_t before = events->events.size();
        Frames(1);
        ASSERT_LE(events->events.size(), before + 1) << "step " << step;
        perStep.push_back(events->events.size() > before ? events->events.back() : "");
    }
    ASSERT_EQ(perStep.front(), "CollisionEnter Slope");
    size_t exit = 1;
    while (exit < perStep.size() && perStep[exit] == "CollisionStay Slope")
        ++exit;
    ASSERT_LT(exit, perStep.size()) << "it never left the slope";
    EXPECT_GT(exit, 50u) << "it rolled a while first";
    EXPECT_EQ(perStep[exit], "CollisionExit Slope");
    for (size_t step = exit + 1; step < perStep.size(); ++step)
        EXPECT_EQ(perStep[step], "") << "step " << step;
    EXPECT_GT(ball->transform().Position().x, 4 * std::cos(a)) << "past the low end";
    EXPECT_LT(ball->transform().Position().y, -2.0f) << "and falling";
}

// Dropped into the cradle of two pegs, a ball comes to rest touching both, where the geometry puts
// it: its centre 0.5 + 0.12 from each peg's axis.
TEST_F(SphereMeetsShapesTest, BallDroppedBetweenTwoPegsSettlesOnBoth) {
    Peg("PegL", {-0.5f, 0, 0}, 0.12f);
    Peg("PegR", {0.5f, 0, 0}, 0.12f);
    GameObject* ball = Ball("Ball", {0, 1.2f, 0});
    BodyOf(ball)->mConstraints = int32_t(kFreezePositionZ);
    Frames(250);
    const glm::vec3 at = ball->transform().Position();
    EXPECT_NEAR(at.x, 0.0f, 0.01f);
    EXPECT_NEAR(at.y, std::sqrt(0.62f * 0.62f - 0.5f * 0.5f), 0.01f);
    EXPECT_LT(glm::length(BodyOf(ball)->Velocity()), 0.05f);
    EXPECT_EQ(RecorderOf(ball)->Count("CollisionEnter PegL"), 1);
    EXPECT_EQ(RecorderOf(ball)->Count("CollisionEnter PegR"), 1);
    EXPECT_EQ(RecorderOf(ball)->Count("CollisionExit PegL") + RecorderOf(ball)->Count("CollisionExit PegR"),
              0);
}

// A ball thrown down hard onto a box, or onto a single peg, stops on it: no tunnelling, no ball
// thrown off at speed by a deep overlap.
TEST_F(SphereMeetsShapesTest, BallThrownOntoABoxComesToRestOnTop) {
    Box("Floor", {0, 0, 0}, {6, 0.4f, 6});
    GameObject* ball = Ball("Ball", {0, 2, 0});
    BodyOf(ball)->SetVelocity({0, -12, 0});
    float lowest = 1e9f, fastestAfterLanding = 0;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        lowest = std::min(lowest, ball->transform().Position().y);
        if (RecorderOf(ball)->Count("CollisionEnter Floor") > 0)
            fastestAfterLanding = std::max(fastestAfterLanding, glm::length(BodyOf(ball)->Velocity()));
    }
    EXPECT_GT(lowest, 0.7f - 12.5f * 0.02f) << "no deeper into the box than one step of its fall";
    EXPECT_LT(fastestAfterLanding, 1.0f) << "surfaces that do not bounce stop it";
    EXPECT_NEAR(ball->transform().Position().y, 0.7f, 0.02f);
    EXPECT_LT(glm::length(BodyOf(ball)->Velocity()), 0.05f);
    EXPECT_EQ(RecorderOf(ball)->Count("CollisionEnter Floor"), 1);
}

TEST_F(SphereMeetsShapesTest, BallDroppedOnAPegTopRollsOffItWithoutSinkingIn) {
    Peg("Peg", {0, 0, 0}, 0.12f);
    GameObject* ball = Ball("Ball", {0.05f, 0.65f, 0});
    BodyOf(ball)->mConstraints = int32_t(kFreezePositionZ);
    float closest = 1e9f;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        const glm::vec3 at = ball->transform().Position();
        closest = std::min(closest, std::hypot(at.x, at.y));
    }
    EXPECT_GT(closest, 0.62f - 0.05f) << "the ball stayed on the peg's surface";
    EXPECT_LT(ball->transform().Position().y, -1.0f) << "it rolled off and fell";
    EXPECT_EQ(RecorderOf(ball)->Count("CollisionEnter Peg"), 1);
    EXPECT_EQ(RecorderOf(ball)->Count("CollisionExit Peg"), 1);
}

// Fast bodies are swept by the dynamics world itself; the sweep skips a pair whose manifold already
// has points, which it learns from the pair's algorithm. A small fast ball in a bare world with the
// engine's dispatcher stops on a slab thinner than one step of its travel.
TEST(SphereSweepTest, SmallFastSweptBallStopsOnAThinSlab) {
    btDefaultCollisionConfiguration config;
    bullet::OffsetDispatcher dispatcher(&config);
    std::unique_ptr<btBroadphaseInterface> broadphase = bullet::MakeBroadphase();
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, broadphase.get(), &solver, &config);
    bullet::ApplyWorldSettings(world);
    btBoxShape slabShape(btVector3(3, 0.05f, 3));
    btCollisionObject slab;
    slab.setCollisionShape(&slabShape);
    world.addCollisionObject(&slab, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    btSphereShape ballShape(0.05f);
    btVector3 inertia;
    ballShape.calculateLocalInertia(1, inertia);
    btRigidBody ball(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &ballShape, inertia));
    ball.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 3, 0)));
    ball.setCcdMotionThreshold(0.025f);
    ball.setCcdSweptSphereRadius(0.025f);
    world.addRigidBody(&ball);
    ball.setLinearVelocity(btVector3(0, -30, 0));  // 0.6 per step: more than the slab and ball are thick
    float lowest = 1e9f;
    for (int i = 0; i < 150; ++i) {
        bullet::StepOnce(world, bullet::kFixedStep);
        lowest = std::min(lowest, float(ball.getWorldTransform().getOrigin().y()));
    }
    EXPECT_GT(lowest, 0.0f) << "never through the slab";
    EXPECT_NEAR(ball.getWorldTransform().getOrigin().y(), 0.1f, 0.01f);
    world.removeRigidBody(&ball);
    world.removeCollisionObject(&slab);
}

// A closest-point query (Bullet's contact pair test with a distance of its own) takes the same
// closed form: points up to the asked distance (plus the kept distance), the same as GJK's.
struct ClosestDistance : btCollisionWorld::ContactResultCallback {
    int points = 0;
    float distance = 0;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        ++points;
        distance = point.getDistance();
        return 0;
    }
};

TEST(SphereClosestPointsTest, PairQueryReachesTheAskedDistance) {
    const struct {
        float gap;
        bool found;
    } cases[] = {{0.05f, true}, {0.09f, true}, {0.15f, false}};
    for (const auto& c : cases)
        for (const bool engineDispatch : {true, false}) {
            btDefaultCollisionConfiguration config;
            std::unique_ptr<btCollisionDispatcher> dispatcher =
                engineDispatch ? std::make_unique<bullet::OffsetDispatcher>(&config)
                               : std::make_unique<btCollisionDispatcher>(&config);
            btDbvtBroadphase broadphase;
            btCollisionWorld world(dispatcher.get(), &broadphase, &config);
            btBoxShape boxShape(btVector3(1, 0.5f, 1));
            btSphereShape ballShape(kBallRadius);
            btCollisionObject box, ball;
            box.setCollisionShape(&boxShape);
            ball.setCollisionShape(&ballShape);
            ball.setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(0.2f, 0.8f + c.gap, 0)));
            ClosestDistance result;
            result.m_closestDistanceThreshold = 0.1f;
            world.contactPairTest(&ball, &box, result);
            // GJK's own cut-off is loose (it may report a point farther than asked); within the
            // distance both agree.
            if (engineDispatch) {
                EXPECT_EQ(result.points > 0, c.found) << "gap " << c.gap;
            }
            if (c.found) {
                ASSERT_GT(result.points, 0) << "gap " << c.gap << (engineDispatch ? "" : " (GJK)");
                EXPECT_NEAR(result.distance, c.gap, 1e-3f)
                    << "gap " << c.gap << (engineDispatch ? "" : " (GJK)");
            }
        }
}

}  // namespace
