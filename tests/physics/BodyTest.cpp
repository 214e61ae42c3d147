#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace physics_test;

namespace {

using Story = std::vector<std::string>;

struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    glm::vec3 applied;
    glm::vec3 expectedAtOnce;     // velocity right after the call
    glm::vec3 expectedAfterStep;  // velocity after one 0.02 s step (no gravity, no drag)
};

class ForceModeTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, VelocityFollowsTheMode) {
    const ForceCase& param = GetParam();
    GameObject* ball = Ball("Ball", {0, 0, 0});
    Rigidbody* body = BodyOf(ball);
    body->mUseGravity = false;
    body->mMass = param.mass;
    Frames(1);  // the body is built and the mass applied
    body->AddForce(param.applied, param.mode);
    const glm::vec3 atOnce = body->Velocity();
    Frames(1);
    const glm::vec3 after = body->Velocity();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(atOnce[axis], param.expectedAtOnce[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(after[axis], param.expectedAfterStep[axis], 1e-5f) << "axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(
        // A velocity change ignores the mass: a checkpoint pushes every ball alike.
        ForceCase{"VelocityChangeLight", ForceMode::VelocityChange, 0.5f, {0, 0, 40}, {0, 0, 40}, {0, 0, 40}},
        ForceCase{"VelocityChangeHeavy", ForceMode::VelocityChange, 8.0f, {3, -1, 0}, {3, -1, 0}, {3, -1, 0}},
        ForceCase{"Impulse", ForceMode::Impulse, 2.0f, {0, 0, 3}, {0, 0, 1.5f}, {0, 0, 1.5f}},
        // A force acts during the next step only: Δv = F/m·dt.
        ForceCase{"Force", ForceMode::Force, 2.0f, {0, 0, 3}, {0, 0, 0}, {0, 0, 0.03f}},
        ForceCase{"Acceleration", ForceMode::Acceleration, 2.0f, {0, 0, 3}, {0, 0, 0}, {0, 0, 0.06f}}),
    CaseName());

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, ForcesAndVelocityWritesAreIgnoredOnAKinematicBody) {
    GameObject* ball = Ball("Ball", {0, 0, 0}, /*kinematic=*/true);
    Rigidbody* body = BodyOf(ball);
    Frames(1);
    body->AddForce({0, 0, 40}, ForceMode::VelocityChange);
    body->SetVelocity({1, 2, 3});
    Frames(5);
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(ball->transform().Position(), glm::vec3(0.0f));
}

TEST_F(BodyTest, FrozenAxesDoNotMove) {
    GameObject* ball = Ball("Ball", {0, 0, 0});
    Rigidbody* body = BodyOf(ball);
    body->mUseGravity = false;
    body->mConstraints = kFreezePositionZ | kFreezeRotation;
    Frames(1);
    body->AddForce({1, 0, 5}, ForceMode::VelocityChange);
    Frames(10);
    EXPECT_NEAR(ball->transform().Position().z, 0.0f, 1e-6f);
    EXPECT_NEAR(ball->transform().Position().x, 0.2f, 1e-4f);
}

TEST_F(BodyTest, DragSlowsLikeTheCommonEngines) {
    GameObject* ball = Ball("Ball", {0, 0, 0});
    Rigidbody* body = BodyOf(ball);
    body->mUseGravity = false;
    body->mDrag = 2.0f;
    body->SetVelocity({10, 0, 0});
    Frames(1);
    EXPECT_NEAR(body->Velocity().x, 10.0f / (1.0f + 2.0f * 0.02f), 1e-3f);
}

// Balls switch between kinematic (travelling the born line, frozen in a merge) and dynamic
// (falling through the board) while touching or near pegs. Each switch must leave the ball
// meeting the same pegs: it rests on them, never falls through.
TEST_F(BodyTest, SwitchingKinematicAndDynamicKeepsTheBallOnThePeg) {
    GameObject* peg = Box("Peg", {0, 0, 0}, {2, 1, 2});
    GameObject* ball = Ball("Ball", {0, 0.99f, 0}, /*kinematic=*/true);  // just touching the top at 0.5
    Rigidbody* body = BodyOf(ball);
    Frames(10);
    EXPECT_TRUE(RecorderOf(ball)->events.empty());  // kinematic against a plain collider: nothing

    for (int cycle = 0; cycle < 4; ++cycle) {
        body->SetIsKinematic(false);
        Frames(40);
        EXPECT_NEAR(ball->transform().Position().y, 1.0f, 0.05f) << "cycle " << cycle;
        body->SetIsKinematic(true);
        EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
        ball->transform().SetPosition({0, 3, 0});  // lifted as a ball starting a new run
        Frames(5);
        EXPECT_NEAR(ball->transform().Position().y, 3.0f, 1e-5f);
    }
    body->SetIsKinematic(false);
    Frames(80);
    EXPECT_NEAR(ball->transform().Position().y, 1.0f, 0.05f);
    // Every drop was a fresh landing; the kinematic spells ended the contact each time.
    EXPECT_EQ(RecorderOf(ball)->Count("CollisionEnter Peg"), 5);
    EXPECT_EQ(RecorderOf(ball)->Count("CollisionExit Peg"), 4);
    EXPECT_EQ(RecorderOf(peg)->Count("CollisionEnter Ball"), 5);
}

TEST_F(BodyTest, ABallFallingFromRestAfterTheSwitchLandsOnNarrowPegs) {
    // A row of thin pegs below the switch point; the ball is released right above one.
    for (int i = -2; i <= 2; ++i) {
        auto* peg = GameObject::Create("Peg");
        peg->transform().SetPosition({float(i) * 1.5f, 0, 0});
        peg->AddComponent<CapsuleCollider>()->mDirection = 2;
        peg->GetComponent<CapsuleCollider>()->mRadius = 0.1f;
    }
    GameObject* ball = Ball("Ball", {0.05f, 5, 0}, /*kinematic=*/true);
    Rigidbody* body = BodyOf(ball);
    body->mConstraints = kFreezePositionZ;
    // The born-line travel: carried by the transform down to just above the peg.
    for (int i = 0; i < 20; ++i) {
        ball->transform().Translate({0, -0.2f, 0});
        Frames(1);
    }
    body->SetIsKinematic(false);
    float lowest = 1e9f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        if (std::abs(ball->transform().Position().x) < 0.3f)
            lowest = std::min(lowest, ball->transform().Position().y);
    }
    EXPECT_GT(lowest, 0.5f);  // while above the peg it stayed above it: no tunnelling
    EXPECT_GE(RecorderOf(ball)->Count("CollisionEnter Peg"), 1);
}

TEST_F(BodyTest, SetPositionTeleportsBodyAndTransform) {
    GameObject* ball = Ball("Ball", {0, 0, 0});
    Rigidbody* body = BodyOf(ball);
    body->mUseGravity = false;
    body->SetVelocity({1, 0, 0});
    body->SetPosition({5, 6, 7});
    EXPECT_EQ(ball->transform().Position(), glm::vec3(5, 6, 7));
    Frames(1);
    EXPECT_NEAR(ball->transform().Position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(body->Position().y, 6.0f, 1e-5f);
}

TEST_F(BodyTest, MovingTheTransformOfADynamicBodyTeleportsIt) {
    GameObject* ball = Ball("Ball", {0, 0, 0});
    BodyOf(ball)->mUseGravity = false;
    Frames(2);
    ball->transform().SetPosition({3, 3, 3});
    Frames(1);
    EXPECT_EQ(BodyOf(ball)->Position(), glm::vec3(3, 3, 3));
}

// A continuous body is swept against what it meets: a small fast ball stops on a slab thinner than
// one step of its travel, on any layer, while a plain one of the same speed passes through. The
// swept ball keeps going through a trigger and through a layer it does not meet.
struct SweepCase {
    const char* name;
    bool continuous;
    int slabLayer;
    bool trigger;
    bool layersMeet;
    bool stops;
};

class SweepTest : public PhysicsFixture, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepTest, AFastSmallBallAgainstAThinSlab) {
    const SweepCase& c = GetParam();
    GameObject* slab = Box("Slab", {0, 0, 0}, {6, 0.1f, 6}, c.trigger);
    slab->SetLayer(c.slabLayer);
    if (!c.layersMeet) world.SetLayerCollision(0, c.slabLayer, false);
    GameObject* ball = Ball("Ball", {0, 3, 0});
    ball->GetComponent<SphereCollider>()->mRadius = 0.05f;
    BodyOf(ball)->mContinuous = c.continuous;
    Frames(1);
    BodyOf(ball)->SetVelocity({0, -30, 0});  // 0.6 a step: more than the slab and the ball are thick
    float lowest = 1e9f;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        lowest = std::min(lowest, ball->transform().Position().y);
    }
    if (c.stops) {
        EXPECT_GT(lowest, 0.0f) << "never through the slab";
        EXPECT_NEAR(ball->transform().Position().y, 0.1f, 0.02f);
    } else {
        EXPECT_LT(lowest, -1.0f) << "through the slab";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, SweepTest,
    ::testing::Values(SweepCase{"ContinuousOnTheDefaultLayer", true, 0, false, true, true},
                      SweepCase{"ContinuousOnAnotherLayer", true, 5, false, true, true},
                      SweepCase{"PlainPassesThrough", false, 0, false, true, false},
                      SweepCase{"ContinuousThroughATrigger", true, 0, true, true, false},
                      SweepCase{"ContinuousThroughALayerItDoesNotMeet", true, 5, false, false, false}),
    CaseName());

// Bad values from a template or a caller are logged and replaced; the world stays sane.
TEST_F(BodyTest, BadValuesAreLoggedAndTheWorldStaysSane) {
    LogCapture capture;
    GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10});
    ground->GetComponent<BoxCollider>()->mSize.x = -3.0f;
    GameObject* ball = Ball("Ball", {0, 3, 0});
    ball->GetComponent<SphereCollider>()->mRadius = std::nanf("");
    Rigidbody* body = BodyOf(ball);
    body->mMass = 0.0f;
    body->mDrag = std::numeric_limits<float>::infinity();
    Frames(1);
    const float inf = std::numeric_limits<float>::infinity();
    body->SetVelocity({std::nanf(""), 0, 0});
    body->AddForce({inf, 0, 0}, ForceMode::VelocityChange);
    body->SetPosition({0, inf, 0});
    Frames(100);
    const glm::vec3 p = ball->transform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    const glm::vec3 v = body->Velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    const auto lines = capture.Lines();
    auto logged = [&](const char* text) {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("mRadius must be positive"));
    EXPECT_TRUE(logged("mSize.x must be positive"));
    EXPECT_TRUE(logged("mMass must be positive"));
    EXPECT_TRUE(logged("velocity must be finite"));
    EXPECT_TRUE(logged("position must be finite"));
}

}  // namespace
