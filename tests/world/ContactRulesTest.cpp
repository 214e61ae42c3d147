// What a ball does when it touches things, on a real physics world: score points credit once per
// new checkpoint, pushing checkpoints push on every step inside, hidden ones push but pay nothing,
// hard landings stop the ball, ladders push it along.
#include <fmt/format.h>

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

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

// Records what the ball hears when a contact begins.
struct ImpactProbe : engine::Component {
    std::vector<engine::Collision> enters;
    void OnCollisionEnter(const engine::Collision& c) override { enters.push_back(c); }
};

struct LandingCase {
    const char* name;
    const char* tag;
    glm::vec3 velocity;  // thrown at the slab with it, without gravity
    bool stopped;
};

class LandingRule : public ContactRules, public ::testing::WithParamInterface<LandingCase> {};

// A real impact through the physics world's contact report: the speed the ball came in with, in
// the step before the contact, decides; what the bounce leaves does not.
TEST_P(LandingRule, StopsOnlyWhenItHitsGroundFasterThanSix) {
    const LandingCase& c = GetParam();
    Slab(c.tag, {0.0f, kHigh - 1.0f, 0.0f});
    auto* probe = ball->gameObject()->AddComponent<ImpactProbe>();
    Release({0.0f, kHigh, 0.0f}, glm::vec3(0.0f), /*gravity=*/false);
    ball->mRigidbody->SetVelocity(c.velocity);
    for (int i = 0; i < 120 && probe->enters.empty(); ++i)
        app.Step(kFrame);
    ASSERT_EQ(probe->enters.size(), 1u) << "it hit the slab";
    const float impact = glm::length(probe->enters.front().relativeVelocity);
    // What it was thrown with, less the little its drag took on the way; not what the solver
    // left of it as the ball closed the last hair of the gap.
    EXPECT_NEAR(impact, glm::length(c.velocity), 0.04f * glm::length(c.velocity));
    if (std::string_view(c.tag) == Tags::Ground) {
        EXPECT_EQ(impact > BallHero::kHardLandingSpeed, c.stopped) << "impact " << impact;
    }
    const float after = glm::length(ball->mRigidbody->Velocity());
    if (c.stopped) {
        EXPECT_LT(after, 1e-4f) << "stopped dead";
        ASSERT_EQ(log.Count(" Hit Ground"), 1u);
        EXPECT_TRUE(log.Contains(fmt::format(" v {}", impact))) << "the log names the impact speed";
    } else {
        EXPECT_GT(after, 0.05f) << "the bounce is left to physics";
        EXPECT_EQ(log.Count(" Hit Ground"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LandingRule,
    ::testing::Values(LandingCase{"FasterStops", "Ground", {0.0f, -7.0f, 0.0f}, true},
                      LandingCase{"SlowerIsLeftToPhysics", "Ground", {0.0f, -5.0f, 0.0f}, false},
                      LandingCase{"FasterAtAnAngleStops", "Ground", {5.0f, -5.0f, 0.0f}, true},
                      LandingCase{"FasterOnALadderIsNotALanding", "Ladder", {0.0f, -9.0f, 0.0f}, false}),
    [](const auto& param) { return std::string(param.param.name); });

// The limit itself, on the rule the contact report calls.
TEST_F(ContactRules, ImpactOfExactlySixIsLeftToPhysics) {
    auto* ground = engine::GameObject::Create("Ground");
    ground->SetTag(Tags::Ground);
    Release({0.0f, kHigh, 0.0f}, {0.0f, -6.0f, 0.0f}, /*gravity=*/false);
    ball->CheckGround(ground, 6.0f);
    EXPECT_EQ(ball->mRigidbody->Velocity(), glm::vec3(0.0f, -6.0f, 0.0f));
    ball->CheckGround(ground, 6.01f);
    EXPECT_EQ(ball->mRigidbody->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(log.Count(" Hit Ground"), 1u);
}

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

// From exact resting contact on a flat slab (its top face at kHigh - 0.4): a ladder pushes on
// every step the ball rests on it, the ground does not.
TEST_F(ContactRules, LadderPushesABallRestingOnItGroundDoesNot) {
    const float radius = ball->gameObject()->GetComponent<engine::SphereCollider>()->mRadius;
    for (const char* tag : {Tags::Ground.data(), Tags::Ladder.data()}) {
        engine::GameObject* slab = Slab(tag, {0.0f, kHigh - 0.5f, 0.0f});
        Release({0.0f, kHigh - 0.4f + radius, 0.0f}, glm::vec3(0.0f));
        StepFrames(120);
        const float vx = ball->mRigidbody->Velocity().x;
        if (slab->CompareTag(Tags::Ladder))
            EXPECT_GT(vx, 0.7f) << "pushed along +x on every step of the two seconds";
        else
            EXPECT_NEAR(vx, 0.0f, 1e-3f);
        slab->SetActive(false);
    }
}
