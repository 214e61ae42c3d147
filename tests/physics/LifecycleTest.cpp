#include "PhysicsFixture.h"
#include "engine/physics/BulletAllocCounter.h"

using namespace engine;
using namespace physics_test;

namespace {

using Story = std::vector<std::string>;

class LifecycleTest : public PhysicsFixture {
protected:
    // A ball hovering (no gravity) inside a trigger box.
    void BallInTrigger() {
        trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true);
        ball = Ball("Ball", {0, 0, 0});
        BodyOf(ball)->mUseGravity = false;
        Frames(3);
        ASSERT_EQ(RecorderOf(ball)->Story(), (Story{"TriggerEnter Trigger", "TriggerStay Trigger"}));
    }
    GameObject* trigger = nullptr;
    GameObject* ball = nullptr;
};

struct LeaveCase {
    const char* name;
    bool deactivateBall;  // else the trigger
};

class LeaveWorldTest : public LifecycleTest, public ::testing::WithParamInterface<LeaveCase> {};

// An object that turns inactive leaves the world: its pairs end without any call (no Exit
// reaches an inactive object or comes from one), and on activation it enters afresh.
TEST_P(LeaveWorldTest, DeactivationEndsPairsSilentlyAndActivationEntersAgain) {
    BallInTrigger();
    GameObject* leaving = GetParam().deactivateBall ? ball : trigger;
    RecorderOf(ball)->events.clear();
    RecorderOf(trigger)->events.clear();
    leaving->SetActive(false);
    Frames(5);
    EXPECT_TRUE(RecorderOf(ball)->events.empty());
    EXPECT_TRUE(RecorderOf(trigger)->events.empty());
    EXPECT_EQ(world.ContactPairCount(), 0u);
    EXPECT_EQ(world.ObjectsInPlay(), 1u);

    leaving->SetActive(true);
    Frames(2);
    EXPECT_EQ(RecorderOf(ball)->Story(), (Story{"TriggerEnter Trigger", "TriggerStay Trigger"}));
    EXPECT_EQ(RecorderOf(trigger)->Story(), (Story{"TriggerEnter Ball", "TriggerStay Ball"}));
    EXPECT_EQ(world.ObjectsInPlay(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Sides, LeaveWorldTest,
                         ::testing::Values(LeaveCase{"Ball", true}, LeaveCase{"Trigger", false}), CaseName());

TEST_F(LifecycleTest, DeactivatingAParentTakesChildCollidersOut) {
    auto* board = GameObject::Create("Board");
    GameObject* floor = Box("Floor", {0, 0, 0}, {10, 1, 10});
    floor->SetParent(board);
    ball = Ball("Ball", {0, 3, 0});
    board->SetActive(false);
    Frames(60);
    EXPECT_LT(ball->transform().Position().y, 0.0f);  // nothing to land on
    EXPECT_TRUE(RecorderOf(ball)->events.empty());
}

// A callback that destroys or deactivates objects while the step's pairs are being reported.
struct Destroyer : Component {
    bool destroyOther = true;
    void OnTriggerEnter(GameObject* other) override {
        if (destroyOther)
            Scene::Active().Destroy(other);
        else
            gameObject()->SetActive(false);
    }
};

// Objects freed at the end of the frame cannot be inspected afterwards: they report here.
std::vector<std::string> gHeard;
struct Listener : Component {
    void OnTriggerEnter(GameObject* other) override {
        gHeard.push_back(gameObject()->Name() + " enter " + other->Name());
    }
    void OnTriggerStay(GameObject* other) override {
        gHeard.push_back(gameObject()->Name() + " stay " + other->Name());
    }
};

TEST_F(LifecycleTest, ObjectsDestroyedDuringCallbacksHearNothingMore) {
    gHeard.clear();
    trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
    trigger->AddComponent<Destroyer>();
    for (int i = 0; i < 3; ++i) {
        GameObject* b = Ball("Ball" + std::to_string(i), {float(i) * 0.3f, 0, 0});
        b->AddComponent<Listener>();
        BodyOf(b)->mUseGravity = false;
    }
    Frames(1);
    // The trigger destroyed each ball as it reported the contact to its own side first; the balls,
    // already out of play, heard nothing, and the frame's end freed them.
    EXPECT_TRUE(gHeard.empty()) << gHeard.front();
    EXPECT_EQ(Scene::Active().ObjectCount(), 1u);
    Frames(3);  // the world must not touch the freed objects
    EXPECT_EQ(world.ContactPairCount(), 0u);
    EXPECT_EQ(world.ObjectsInPlay(), 1u);
    EXPECT_TRUE(gHeard.empty());
}

TEST_F(LifecycleTest, AnObjectThatDeactivatesItselfInACallbackGetsNoMoreCalls) {
    BallInTrigger();
    trigger->AddComponent<Destroyer>()->destroyOther = false;
    RecorderOf(ball)->events.clear();
    trigger->SetActive(false);
    trigger->SetActive(true);  // re-enters: its Destroyer switches it off during the Enter
    Frames(3);
    EXPECT_FALSE(trigger->ActiveSelf());
    for (const auto& e : RecorderOf(ball)->events)
        EXPECT_EQ(e.find("Stay"), std::string::npos) << e;
}

enum class Moved { Self, Parent, NewParentAfterAMove, NewGrandparentAfterAMove };

struct MoveCase {
    const char* name;
    Moved moved;
};

class MovedFixedColliderTest : public LifecycleTest, public ::testing::WithParamInterface<MoveCase> {};

// Pooled layouts are placed after they are taken: a fixed collider follows its transform, whether
// the object itself or one above it moved, also above a new parent it was given in play (the world
// looks at fixed colliders only when one of them or an object above them moved).
TEST_P(MovedFixedColliderTest, BallLandsWhereTheFloorIsNow) {
    auto* holder = GameObject::Create("Holder");
    auto* other = GameObject::Create("Other");
    GameObject* floor = Box("Floor", {0, 0, 0}, {10, 1, 10});
    floor->SetParent(holder);
    Frames(1);
    switch (GetParam().moved) {
        case Moved::Self:
            floor->transform().SetPosition({0, -5, 0});
            break;
        case Moved::Parent:
            holder->transform().SetPosition({0, -5, 0});
            break;
        case Moved::NewParentAfterAMove:
            floor->SetParent(other);
            Frames(1);
            other->transform().SetPosition({0, -5, 0});
            break;
        case Moved::NewGrandparentAfterAMove:
            holder->SetParent(other);
            Frames(1);
            other->transform().SetPosition({0, -5, 0});
            break;
    }
    ball = Ball("Ball", {0, 0, 0});
    Frames(150);
    EXPECT_NEAR(ball->transform().Position().y, -4.0f, 0.05f);
    EXPECT_EQ(RecorderOf(ball)->Count("CollisionEnter Floor"), 1);
}

INSTANTIATE_TEST_SUITE_P(Moves, MovedFixedColliderTest,
                         ::testing::Values(MoveCase{"Self", Moved::Self}, MoveCase{"Parent", Moved::Parent},
                                           MoveCase{"NewParentAfterAMove", Moved::NewParentAfterAMove},
                                           MoveCase{"NewGrandparentAfterAMove",
                                                    Moved::NewGrandparentAfterAMove}),
                         CaseName());

TEST_F(LifecycleTest, ColliderAddedAfterTheBodyBecomesItsShape) {
    GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10});
    auto* object = GameObject::Create("Late");
    object->transform().SetPosition({0, 3, 0});
    object->AddComponent<Rigidbody>();
    Frames(1);
    object->AddComponent<SphereCollider>()->mRadius = 0.5f;
    object->AddComponent<Recorder>();
    Frames(150);
    EXPECT_NEAR(object->transform().Position().y, 1.0f, 0.05f);
    EXPECT_EQ(RecorderOf(ground)->Count("CollisionEnter Late"), 1);
}

TEST_F(LifecycleTest, DisablingTheBodyLeavesItsColliderFixed) {
    GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject* block = Ball("Block", {0, 3, 0});
    BodyOf(block)->SetEnabled(false);
    Frames(30);
    EXPECT_NEAR(block->transform().Position().y, 3.0f, 1e-5f);  // held in place
    ball = Ball("Ball", {0, 5, 0});
    Frames(60);
    EXPECT_EQ(RecorderOf(ball)->events.front(), "CollisionEnter Block");
    (void)ground;
}

TEST_F(LifecycleTest, ComponentsMadeBeforeTheWorldAreAdopted) {
    world.~PhysicsWorld();
    GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10});
    ball = Ball("Ball", {0, 3, 0});
    new (&world) PhysicsWorld(app);
    Frames(150);
    EXPECT_NEAR(ball->transform().Position().y, 1.0f, 0.05f);
    EXPECT_EQ(RecorderOf(ground)->Count("CollisionEnter Ball"), 1);
}

// A board's steady play: balls bounce, touch triggers, are switched between kinematic and
// dynamic and taken out and back like pooled objects. After warming up, none of it allocates in
// Bullet (the pairs are tracked in reused arrays, parked bodies keep their Bullet objects).
TEST_F(LifecycleTest, SteadyPlayDoesNotAllocateInBullet) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("WallL", {-5, 5, 0}, {1, 10, 20});
    Box("WallR", {5, 5, 0}, {1, 10, 20});
    Box("WallF", {0, 5, -5}, {20, 10, 1});
    Box("WallB", {0, 5, 5}, {20, 10, 1});
    Box("Score", {0, 1, 0}, {3, 2, 3}, true);
    std::vector<GameObject*> balls;
    for (int i = 0; i < 16; ++i) {
        balls.push_back(Ball("Ball" + std::to_string(i),
                             {float(i % 4) - 1.5f, 2.0f + float(i / 4), 0.3f * float(i % 3)}));
        balls.back()->GetComponent<SphereCollider>()->mBounciness = 0.9f;
    }
    auto cycle = [&](int frame) {
        GameObject* b = balls[size_t(frame % 16)];
        switch ((frame / 16) % 3) {
            case 0:  // a ball leaves and is taken again from the pool, at the top
                b->SetActive(false);
                b->transform().SetPosition({0, 6, 0});
                b->SetActive(true);
                break;
            case 1:  // a ball is carried kinematically for a moment, then dropped
                BodyOf(b)->SetIsKinematic(true);
                b->transform().SetPosition({1, 7, 1});
                BodyOf(b)->SetIsKinematic(false);
                break;
            default:
                BodyOf(b)->AddForce({0, 8, 0}, ForceMode::VelocityChange);
                break;
        }
    };
    for (int frame = 0; frame < 600; ++frame) {
        cycle(frame);
        Frames(1);
    }
    const uint64_t before = BulletAllocCounter::Allocations();
    for (int frame = 600; frame < 1600; ++frame) {
        cycle(frame);
        Frames(1);
    }
    EXPECT_EQ(BulletAllocCounter::Allocations() - before, 0u);
    EXPECT_GT(world.ContactPairCount(), 0u);
}

}  // namespace
