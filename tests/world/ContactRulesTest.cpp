// What a ball does when it touches things, on a real physics world: score points credit once per
// new checkpoint, pushing checkpoints push on every step inside, hidden ones push but pay nothing,
// hard landings stop the ball, ladders push it along.
#include <glm/glm.hpp>

#include "WorldGame.h"
#include "economy/factory/HeroInfo.h"
#include "engine/effects/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "world/BallCheckPoint.h"
#include "world/BallFactory.h"
#include "world/BallHero.h"
#include "world/WorldTags.h"

using namespace Kestrel;
using namespace world_test;

namespace {

constexpr float kHigh = 60.0f;  // far above the board: nothing of the board is near

// Counts the physics steps a checkpoint hears a ball inside it.
struct TriggerProbe : engine::Component {
    int steps = 0;
    void OnTriggerEnter(engine::GameObject*) override { ++steps; }
    void OnTriggerStay(engine::GameObject*) override { ++steps; }
};

class ContactRules : public WorldGame {
protected:
    void SetUp() override {
        WorldGame::SetUp();
        ball = Ball(0);
        ASSERT_NE(ball, nullptr);
        price = ball->mHeroInfo->UnitPrice();
        ASSERT_GT(price, 0.0);
    }
    // Carried along x fast enough that the whole route takes less than an earn text lives.
    void CarryTo(float x) { Carry(ball, {x, kHigh, 0.0f}); }
    void PlaceHeld(const glm::vec3& p) {
        ball->ChangeState(HeroState::None);
        ball->transform()->SetPosition(p);
        StepFrames(3);
    }
    // Lets physics move the ball from `p` with `velocity`, without gravity when asked.
    void Release(const glm::vec3& p, const glm::vec3& velocity, bool gravity = true) {
        ball->ChangeState(HeroState::None);
        ball->mRigidbody->mUseGravity = gravity;
        ball->transform()->SetPosition(p);
        StepFrames(1);
        ball->ChangeState(HeroState::Physic);
        ball->mRigidbody->SetVelocity(velocity);
    }
    engine::GameObject* Slab(const char* tag, const glm::vec3& centre) {
        auto* object = engine::GameObject::Create(tag);
        object->SetTag(tag);
        object->transform().SetPosition(centre);
        object->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // forward along +x
        object->AddComponent<engine::BoxCollider>()->mSize = {2.0f, 0.2f, 40.0f};
        return object;
    }

    BallHero* ball = nullptr;
    double price = 0.0;
};

}  // namespace

struct RouteCase {
    const char* name;
    std::vector<float> stops;  // x positions the ball is carried to, in turn
    int credits;
};

class ScoreRoutes : public ContactRules, public ::testing::WithParamInterface<RouteCase> {};

// Score points A at x = 0 and B at x = 3.
TEST_P(ScoreRoutes, CreditsEachNewCheckPointOnce) {
    MakeCheckPoint({0.0f, kHigh, 0.0f}, glm::vec3(1.0f));
    MakeCheckPoint({3.0f, kHigh, 0.0f}, glm::vec3(1.0f));
    PlaceHeld({-2.0f, kHigh, 0.0f});
    const double cash = Cash();
    const size_t texts = Board()->earnProxyList.size();
    for (float x : GetParam().stops)
        CarryTo(x);
    EXPECT_DOUBLE_EQ(Cash() - cash, GetParam().credits * price);
    EXPECT_EQ(Board()->earnProxyList.size() - texts, size_t(GetParam().credits))
        << "one earn text per credit";
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreRoutes,
                         ::testing::Values(RouteCase{"ThroughAThenB", {5.0f}, 2},
                                           RouteCase{"AThenBThenAAgain", {5.0f, -2.0f}, 3},
                                           RouteCase{"AThenAAgain", {1.5f, -2.0f}, 1},
                                           RouteCase{"StaysInA", {0.0f}, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ContactRules, PushingScorePointPaysOnceAndPushesEveryStepInside) {
    BallCheckPoint* push = MakeCheckPoint({0.0f, kHigh, 0.0f}, {1.0f, 1.0f, 30.0f});
    push->mIsTriggerForce = true;
    push->mForce = 0.05f;
    auto* probe = push->gameObject()->AddComponent<TriggerProbe>();
    const double cash = Cash();
    Release({-10.0f, kHigh, 0.0f}, glm::vec3(0.0f), /*gravity=*/false);
    StepFrames(30);
    ASSERT_GT(probe->steps, 15);
    const float vx = ball->mRigidbody->Velocity().x;
    // Every step inside adds mForce; the ball's drag takes a little of it back.
    EXPECT_GT(vx, 0.9f * push->mForce * float(probe->steps));
    EXPECT_LE(vx, push->mForce * float(probe->steps) + 1e-4f);
    EXPECT_DOUBLE_EQ(Cash() - cash, price) << "staying inside pays once";
}

TEST_F(ContactRules, HiddenCheckPointPushesAndAnimatesButPaysNothing) {
    BallCheckPoint* hidden = MakeCheckPoint({0.0f, kHigh - 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto* animation = hidden->gameObject()->AddComponent<engine::Animation>();
    animation->AddClip("hit", 0.3f);
    hidden->mAnimation = animation;
    hidden->mIsTriggerForce = true;
    hidden->mForce = 0.2f;
    hidden->SetData(false);
    auto* probe = hidden->gameObject()->AddComponent<TriggerProbe>();
    EXPECT_FALSE(hidden->gameObject()->Children().front()->ActiveSelf()) << "its visual is hidden";

    const double cash = Cash();
    const size_t texts = Board()->earnProxyList.size();
    Release({0.0f, kHigh, 0.0f}, glm::vec3(0.0f));  // falls through it
    StepFrames(60);
    ASSERT_GT(probe->steps, 0);
    EXPECT_EQ(Cash(), cash);
    EXPECT_EQ(Board()->earnProxyList.size(), texts);
    EXPECT_GE(animation->PlayCount(), 1);
    EXPECT_GT(ball->mRigidbody->Velocity().x, 0.9f * hidden->mForce * float(probe->steps));
    EXPECT_EQ(ball->mScorePoint, hidden) << "it still counts as the last checkpoint";
}

struct LandingCase {
    const char* name;
    const char* tag;
    glm::vec3 velocity;
    bool stopped;
};

class LandingRule : public ContactRules, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingRule, StopsOnlyFasterThanSixOnGround) {
    const LandingCase& c = GetParam();
    auto* other = engine::GameObject::Create("Other");
    other->SetTag(c.tag);
    Release({0.0f, kHigh, 0.0f}, glm::vec3(0.0f), /*gravity=*/false);
    ball->mRigidbody->SetVelocity(c.velocity);
    ball->CheckGround(other);
    const glm::vec3 after = ball->mRigidbody->Velocity();
    if (c.stopped)
        EXPECT_EQ(after, glm::vec3(0.0f));
    else
        EXPECT_EQ(after, c.velocity);
    EXPECT_EQ(log.Count(" Hit Ground"), c.stopped ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LandingRule,
    ::testing::Values(LandingCase{"SlowerIsLeftToPhysics", "Ground", {0.0f, -5.9f, 0.0f}, false},
                      LandingCase{"ExactlySixIsLeftToPhysics", "Ground", {0.0f, -6.0f, 0.0f}, false},
                      LandingCase{"ExactlySixAcross", "Ground", {3.6f, -4.8f, 0.0f}, false},
                      LandingCase{"FasterStops", "Ground", {0.0f, -6.01f, 0.0f}, true},
                      LandingCase{"FasterOnALadderIsNotALanding", "Ladder", {0.0f, -9.0f, 0.0f}, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ContactRules, HardLandingOnGroundStopsTheBall) {
    Slab("Ground", {0.0f, kHigh - 4.0f, 0.0f});
    Release({0.0f, kHigh, 0.0f}, glm::vec3(0.0f));  // about 8 per second when it lands
    for (int i = 0; i < 120 && log.Count(" Hit Ground") == 0; ++i)
        app.Step(kFrame);
    ASSERT_EQ(log.Count(" Hit Ground"), 1u);
    EXPECT_LT(glm::length(ball->mRigidbody->Velocity()), 0.5f) << "stopped dead, not bounced";
}

TEST_F(ContactRules, GentleLandingIsLeftToPhysics) {
    Slab("Ground", {0.0f, kHigh - 1.0f, 0.0f});
    Release({0.0f, kHigh, 0.0f}, glm::vec3(0.0f));
    StepFrames(60);
    EXPECT_EQ(log.Count(" Hit Ground"), 0u);
}

TEST_F(ContactRules, LadderPushesAlongItsForwardGroundDoesNot) {
    for (const char* tag : {Tags::Ground.data(), Tags::Ladder.data()}) {
        engine::GameObject* slab = Slab(tag, {0.0f, kHigh - 0.5f, 0.0f});
        Release({0.0f, kHigh - 0.38f + ball->mRigidbody->mMass * 0.0f, 0.0f}, glm::vec3(0.0f));
        StepFrames(120);
        const float vx = ball->mRigidbody->Velocity().x;
        if (slab->CompareTag(Tags::Ladder))
            EXPECT_GT(vx, 0.1f) << "pushed along +x";
        else
            EXPECT_NEAR(vx, 0.0f, 1e-3f);
        slab->SetActive(false);
    }
}
