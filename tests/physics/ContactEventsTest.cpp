#include <glm/gtc/constants.hpp>

#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

using Story = std::vector<std::string>;

class ContactEventsTest : public PhysicsFixture {};

TEST_F(ContactEventsTest, BallLandingOnBoxEntersOnceThenStaysOnBothObjects) {
    GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject* ball = Ball("Ball", {0, 3, 0});
    Frames(150);

    EXPECT_EQ(RecorderOf(ball)->Story(), (Story{"CollisionEnter Ground", "CollisionStay Ground"}));
    EXPECT_EQ(RecorderOf(ground)->Story(), (Story{"CollisionEnter Ball", "CollisionStay Ball"}));
    EXPECT_GT(RecorderOf(ball)->Count("CollisionStay Ground"), 50);
    EXPECT_NEAR(ball->transform().Position().y, 1.0f, 0.05f);  // resting on the box top at 0.5
    EXPECT_EQ(world.ContactPairCount(), 1u);

    // What each side learns at the landing: the other object, the impact speed (a 2 m drop:
    // sqrt(2 g 2) ≈ 6.3 m/s) and a normal pointing from the other object towards itself.
    const Collision& onBall = RecorderOf(ball)->collisions.front();
    const Collision& onGround = RecorderOf(ground)->collisions.front();
    EXPECT_EQ(onBall.gameObject, ground);
    EXPECT_EQ(onGround.gameObject, ball);
    EXPECT_NEAR(glm::length(onBall.relativeVelocity), 6.26f, 0.3f);
    EXPECT_LT(onBall.relativeVelocity.y, 0.0f);
    EXPECT_GT(onGround.relativeVelocity.y, 0.0f);
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(onGround.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(onBall.point.y, 0.5f, 0.05f);
}

// A component that hears only some contacts: the empty defaults of the others are no longer
// called, and the ones it overrides keep coming on every step, beside a full listener.
struct StayOnly : engine::Component {
    int stays = 0, exits = 0;
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision&) override { ++exits; }
};

TEST_F(ContactEventsTest, AListenerOfSomeHooksHearsThemAllAlong) {
    Box("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject* ball = Ball("Ball", {0, 1.0f, 0});
    auto* partial = ball->AddComponent<StayOnly>();
    Frames(100);
    EXPECT_EQ(partial->stays, 99);  // every step after the first, as the full listener hears them
    EXPECT_EQ(RecorderOf(ball)->Count("CollisionStay Ground"), 99);
    EXPECT_TRUE(partial->ContactHookIsEmpty(Component::kCollisionEnter));
    EXPECT_FALSE(partial->ContactHookIsEmpty(Component::kCollisionStay));

    BodyOf(ball)->mUseGravity = false;
    BodyOf(ball)->SetVelocity({0, 0, 0});
    BodyOf(ball)->SetPosition({0, 1.05f, 0});
    Frames(5);
    EXPECT_EQ(partial->exits, 1);
    EXPECT_EQ(partial->stays, 99);
}

// A crowd of contacts, sorted the way a full board sorts them: each ball rests on a tile of its
// own, the tiles made in the reverse order, so both objects of a pair vary. Every pair is told apart
// from the others from step to step, and lifting some balls ends exactly their pairs.
TEST_F(ContactEventsTest, CrowdedFloorKeepsEveryPairApart) {
    const int count = 150;
    auto spot = [](int i) {
        return glm::vec3(-22.5f + 3.0f * float(i % 15), 0.0f, -15.0f + 3.0f * float(i / 15));
    };
    std::vector<GameObject*> balls;
    for (int i = 0; i < count; ++i)
        balls.push_back(Ball("Ball" + std::to_string(i), spot(i) + glm::vec3(0, 1.0f, 0)));
    for (int i = count - 1; i >= 0; --i)
        Box("Tile" + std::to_string(i), spot(i), {2, 1, 2});
    Frames(30);
    EXPECT_EQ(world.ContactPairCount(), size_t(count));
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(RecorderOf(balls[i])->Story(), (Story{"CollisionEnter Tile" + std::to_string(i),
                                                        "CollisionStay Tile" + std::to_string(i)}))
            << balls[i]->Name();

    for (int i = 0; i < count; i += 2) {
        BodyOf(balls[i])->mUseGravity = false;
        BodyOf(balls[i])->SetVelocity({0, 0, 0});
        BodyOf(balls[i])->SetPosition(spot(i) + glm::vec3(0, 5.0f, 0));
    }
    Frames(5);
    EXPECT_EQ(world.ContactPairCount(), size_t(count / 2));
    for (int i = 0; i < count; ++i) {
        const std::string tile = "Tile" + std::to_string(i);
        EXPECT_EQ(RecorderOf(balls[i])->Count("CollisionExit " + tile), i % 2 == 0 ? 1 : 0)
            << balls[i]->Name();
        EXPECT_EQ(RecorderOf(balls[i])->Count("CollisionStay " + tile), i % 2 == 0 ? 29 : 34)
            << balls[i]->Name();
    }
}

// Resting contact: the solver leaves a resting ball a hair above or inside the box from step to
// step; within the contact offset it is one contact all along.
TEST_F(ContactEventsTest, BallRestingOnBoxEntersOnceStaysEveryStepExitsOnceWhenLifted) {
    Box("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject* ball = Ball("Ball", {0, 1.0f, 0});  // its bottom on the box's top face
    Recorder* events = RecorderOf(ball);
    Frames(1);
    ASSERT_EQ(events->events, (Story{"CollisionEnter Ground"}));
    const int steps = 200;
    Frames(steps);
    EXPECT_EQ(events->Count("CollisionStay Ground"), steps);
    EXPECT_EQ(events->Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(events->Count("CollisionExit Ground"), 0);

    BodyOf(ball)->mUseGravity = false;
    BodyOf(ball)->SetVelocity({0, 0, 0});
    BodyOf(ball)->SetPosition({0, 1.0f + 0.05f, 0});  // lifted above the offset
    Frames(10);
    EXPECT_EQ(events->Count("CollisionExit Ground"), 1);
    EXPECT_EQ(events->events.back(), "CollisionExit Ground");
    EXPECT_EQ(world.ContactPairCount(), 0u);
}

TEST_F(ContactEventsTest, BallRollingDownAGentleSlopeNeverLosesItsContact) {
    GameObject* slope = Box("Slope", {0, 0, 0}, {40, 1, 4});
    slope->transform().SetLocalEulerAngles({0, 0, -3.0f});
    const float a = glm::radians(3.0f);
    GameObject* ball = Ball("Ball", {-0.5f * std::sin(a) + 0.0f, 0.5f * std::cos(a) + 0.5f, 0});
    BodyOf(ball)->mConstraints = int32_t(kFreezePositionZ);
    Frames(150);
    EXPECT_GT(ball->transform().Position().x, 0.5f) << "it rolled";
    EXPECT_EQ(RecorderOf(ball)->Count("CollisionEnter Slope"), 1);
    EXPECT_EQ(RecorderOf(ball)->Count("CollisionExit Slope"), 0);
    EXPECT_EQ(RecorderOf(ball)->Count("CollisionStay Slope"), 149);
}

// A body of two spheres meets the ground through two manifolds: one part resting on it, the other
// a little above (near, not in contact). One pair, in contact all along.
TEST_F(ContactEventsTest, BodyOfTwoPartsOneRestingIsOneContactAllAlong) {
    Box("Ground", {0, 0, 0}, {10, 1, 10});
    auto* object = GameObject::Create("Pair");
    object->transform().SetPosition({0, 1.0f, 0});
    for (const glm::vec3& centre : {glm::vec3(-0.6f, 0, 0), glm::vec3(0.6f, 0.015f, 0)}) {
        auto* part = object->AddComponent<SphereCollider>();
        part->mRadius = 0.5f;
        part->mCenter = centre;
    }
    object->AddComponent<Rigidbody>()->mConstraints = int32_t(kFreezeRotation);
    object->AddComponent<Recorder>();
    const int steps = 100;
    Frames(steps);
    EXPECT_EQ(RecorderOf(object)->Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(RecorderOf(object)->Count("CollisionExit Ground"), 0);
    EXPECT_EQ(RecorderOf(object)->Count("CollisionStay Ground"), steps - 1);
}

TEST_F(ContactEventsTest, TwoBallsAHairApartTouchUntilMovedApart) {
    GameObject* a = Ball("A", {0, 0, 0});
    GameObject* b = Ball("B", {1.005f, 0, 0});  // 0.005 apart: within the offset
    BodyOf(a)->mUseGravity = false;
    BodyOf(b)->mUseGravity = false;
    Frames(20);
    EXPECT_EQ(RecorderOf(a)->Story(), (Story{"CollisionEnter B", "CollisionStay B"}));
    BodyOf(b)->SetPosition({1.1f, 0, 0});
    Frames(2);
    EXPECT_EQ(RecorderOf(a)->Story().back(), "CollisionExit B");
    EXPECT_EQ(RecorderOf(b)->Count("CollisionExit A"), 1);
}

TEST_F(ContactEventsTest, ContactOffsetIsAWorldValueWithinTheKeptDistance) {
    EXPECT_FLOAT_EQ(world.ContactOffset(), 0.01f);
    world.SetContactOffset(0.5f);
    EXPECT_LT(world.ContactOffset(), 0.02f) << "points farther apart than Bullet keeps";
    world.SetContactOffset(0.0f);
    GameObject* a = Ball("A", {0, 0, 0});
    Ball("B", {1.005f, 0, 0});
    BodyOf(a)->mUseGravity = false;
    Frames(5);
    EXPECT_TRUE(RecorderOf(a)->events.empty()) << "with no offset only a real overlap counts";
}

struct TriggerCase {
    const char* name;
    bool ballIsTrigger;
    bool boxIsTrigger;
};

class TriggerPassTest : public PhysicsFixture, public ::testing::WithParamInterface<TriggerCase> {};

// A ball flying through a box where one side or both are triggers: enter, stay, exit on both,
// and the ball is not pushed.
TEST_P(TriggerPassTest, EnterStayExitOnBothObjects) {
    const TriggerCase& param = GetParam();
    GameObject* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, param.boxIsTrigger);
    GameObject* ball = Ball("Ball", {0, 3, 0}, false, param.ballIsTrigger);
    BodyOf(ball)->mUseGravity = false;
    BodyOf(ball)->SetVelocity({0, -5, 0});
    Frames(80);  // 1.6 s: 8 m, far through the 2 m gate

    EXPECT_EQ(RecorderOf(ball)->Story(),
              (Story{"TriggerEnter Gate", "TriggerStay Gate", "TriggerExit Gate"}));
    EXPECT_EQ(RecorderOf(gate)->Story(),
              (Story{"TriggerEnter Ball", "TriggerStay Ball", "TriggerExit Ball"}));
    EXPECT_NEAR(BodyOf(ball)->Velocity().y, -5.0f, 1e-4f);
    EXPECT_EQ(world.ContactPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sides, TriggerPassTest,
                         ::testing::Values(TriggerCase{"TriggerBox", false, true},
                                           TriggerCase{"TriggerBall", true, false},
                                           TriggerCase{"BothTriggers", true, true}),
                         CaseName());

struct KinematicCase {
    const char* name;
    bool boxIsTrigger;
    bool ballIsTrigger;
    Story expected;  // on the ball
};

class KinematicPassTest : public PhysicsFixture, public ::testing::WithParamInterface<KinematicCase> {};

// A kinematic ball carried by its transform through a fixed box: triggers report, plain
// colliders neither report nor push, as in the common engines.
TEST_P(KinematicPassTest, KinematicBallAgainstFixedBox) {
    const KinematicCase& param = GetParam();
    GameObject* box = Box("Box", {0, 0, 0}, {2, 2, 2}, param.boxIsTrigger);
    GameObject* ball = Ball("Ball", {0, 3, 0}, /*kinematic=*/true, param.ballIsTrigger);
    for (int i = 0; i < 60; ++i) {
        ball->transform().Translate({0, -0.1f, 0});
        Frames(1);
    }
    EXPECT_EQ(RecorderOf(ball)->Story(), param.expected);
    EXPECT_EQ(RecorderOf(box)->Story().size(), param.expected.size());
    EXPECT_NEAR(ball->transform().Position().y, -3.0f, 1e-4f);  // only its transform moved it
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, KinematicPassTest,
    ::testing::Values(KinematicCase{"StaticTrigger",
                                    true,
                                    false,
                                    {"TriggerEnter Box", "TriggerStay Box", "TriggerExit Box"}},
                      KinematicCase{"KinematicTriggerThroughSolid",
                                    false,
                                    true,
                                    {"TriggerEnter Box", "TriggerStay Box", "TriggerExit Box"}},
                      KinematicCase{"StaticSolid", false, false, {}}),
    CaseName());

TEST_F(ContactEventsTest, KinematicBodyPushesDynamicBallAndBothHearCollisions) {
    GameObject* paddle = Ball("Paddle", {-3, 0, 0}, /*kinematic=*/true);
    GameObject* ball = Ball("Ball", {0, 0, 0});
    BodyOf(ball)->mUseGravity = false;
    for (int i = 0; i < 40; ++i) {
        BodyOf(paddle)->MovePosition(paddle->transform().Position() + glm::vec3(0.1f, 0, 0));
        Frames(1);
    }
    EXPECT_EQ(RecorderOf(ball)->events.front(), "CollisionEnter Paddle");
    EXPECT_EQ(RecorderOf(paddle)->events.front(), "CollisionEnter Ball");
    EXPECT_GT(BodyOf(ball)->Velocity().x, 1.0f);
    EXPECT_NEAR(paddle->transform().Position().x, 1.0f, 1e-4f);  // the paddle's path is its own
}

TEST_F(ContactEventsTest, LayersThatDoNotMeetPassThrough) {
    GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject* ball = Ball("Ball", {0, 3, 0});
    ball->SetLayer(7);
    world.SetLayerCollision(7, 0, false);
    Frames(60);
    EXPECT_TRUE(RecorderOf(ball)->events.empty());
    EXPECT_TRUE(RecorderOf(ground)->events.empty());
    EXPECT_LT(ball->transform().Position().y, -2.0f);

    world.SetLayerCollision(7, 0, true);
    BodyOf(ball)->SetPosition({0, 3, 0});
    BodyOf(ball)->SetVelocity({0, 0, 0});
    Frames(100);
    EXPECT_EQ(RecorderOf(ball)->Story(), (Story{"CollisionEnter Ground", "CollisionStay Ground"}));

    // Moving the resting ball to a layer that does not meet the ground drops it at once.
    world.SetLayerCollision(5, 0, false);
    ball->SetLayer(5);
    Frames(30);
    EXPECT_LT(ball->transform().Position().y, 0.0f);
    EXPECT_EQ(RecorderOf(ball)->Story().back(), "CollisionExit Ground");
}

TEST_F(ContactEventsTest, TriangleMeshFloorHoldsABall) {
    auto* floor = GameObject::Create("Floor");
    auto* mesh = floor->AddComponent<MeshCollider>();
    mesh->mVertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    mesh->mTriangles = {0, 2, 1, 0, 3, 2};
    floor->AddComponent<Recorder>();
    GameObject* ball = Ball("Ball", {0, 2, 0});
    Frames(120);
    EXPECT_EQ(RecorderOf(ball)->Story(), (Story{"CollisionEnter Floor", "CollisionStay Floor"}));
    EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.05f);
}

TEST_F(ContactEventsTest, BouncinessIsAveragedBetweenSurfaces) {
    GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10});
    ground->GetComponent<BoxCollider>()->mBounciness = 1.0f;
    GameObject* ball = Ball("Ball", {0, 3, 0});
    ball->GetComponent<SphereCollider>()->mBounciness = 0.6f;
    float peakAfterBounce = -1e9f;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        if (RecorderOf(ball)->Count("CollisionEnter Ground") > 0) bounced = true;
        if (bounced) peakAfterBounce = std::max(peakAfterBounce, ball->transform().Position().y);
    }
    // Restitution (0.6 + 1) / 2 = 0.8 keeps 0.64 of the 2 m drop: about 1.28 m above rest.
    EXPECT_GT(peakAfterBounce, 1.0f + 1.0f);
    EXPECT_LT(peakAfterBounce, 1.0f + 1.5f);
    EXPECT_GE(RecorderOf(ball)->Count("CollisionEnter Ground"), 2);
}

}  // namespace
