// A ball's own cycle on a real board: the born line, the gate, the drop into physics, the fall out
// of the board and the re-making by the spawn step, and the flight back after a merge.
#include <glm/glm.hpp>

#include "WorldGame.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/HeroInfo.h"
#include "engine/core/Time.h"
#include "engine/effects/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/Spline.h"
#include "world/BallFactory.h"
#include "world/BallHero.h"

using namespace Kestrel;
using namespace world_test;

namespace {

class BallPath : public WorldGame {
protected:
    // The first ball of the board, caught on the born line: it is taken off and queued again.
    BallHero* QueuedBall() {
        BallHero* ball = Ball(0);
        EXPECT_NE(ball, nullptr);
        if (!ball) return nullptr;
        ball->transform()->SetPosition(Board()->mBornPos());
        ball->ChangeState(HeroState::Queue);
        return ball;
    }
};

}  // namespace

TEST_F(BallPath, TravelsTheBornLineThenDropsAndScores) {
    BallHero* ball = QueuedBall();
    ASSERT_NE(ball, nullptr);
    engine::Spline* line = Board()->mBornLines;
    ASSERT_TRUE(line && line->IsInitialized());
    EXPECT_TRUE(ball->mRigidbody->IsKinematic());

    float last = -1.0f;
    while (ball->State() == HeroState::Queue) {
        app.Step(kFrame);
        if (ball->State() != HeroState::Queue) break;
        // On the line, and further along it every frame.
        EXPECT_LT(glm::distance(ball->transform()->Position(), line->PointAtDistance(ball->mBornPos)), 1e-3f);
        EXPECT_GT(ball->mBornPos, last);
        last = ball->mBornPos;
    }
    ASSERT_EQ(ball->State(), HeroState::Physic);
    EXPECT_LT(glm::distance(ball->transform()->Position(), Board()->mFinalPos()), 1e-3f);
    EXPECT_FALSE(ball->mRigidbody->IsKinematic());
    EXPECT_TRUE(ball->mHeroInfo->mCanMerge);

    const float dropY = ball->transform()->Position().y;
    const double cash = Cash();
    Step(2.0);
    EXPECT_LT(ball->transform()->Position().y, dropY - 1.0f) << "the ball fell into the board";
    for (int i = 0; i < 60 * 30 && Cash() == cash; ++i)
        app.Step(kFrame);
    EXPECT_GT(Cash(), cash) << "and scored on the track";
}

TEST_F(BallPath, GateOpensOncePerPassAtFourUnits) {
    engine::Animation* gate = Board()->mFaMen;
    ASSERT_NE(gate, nullptr);
    BallHero* ball = QueuedBall();
    ASSERT_NE(ball, nullptr);
    const int before = gate->PlayCount();
    float travelledWhenPlayed = -1.0f;
    while (ball->State() == HeroState::Queue) {
        app.Step(kFrame);
        if (gate->PlayCount() > before && travelledWhenPlayed < 0) travelledWhenPlayed = ball->mBornPos;
    }
    EXPECT_EQ(gate->PlayCount(), before + 1);
    EXPECT_GE(travelledWhenPlayed, BallHero::kGateDistance);
    EXPECT_LT(travelledWhenPlayed, BallHero::kGateDistance + kFrame * ball->mBornSpeed + 1e-3f);
}

TEST_F(BallPath, LongFirstFrameOpensTheGateAtOnce) {
    engine::Animation* gate = Board()->mFaMen;
    BallHero* ball = QueuedBall();
    ASSERT_TRUE(gate && ball);
    const int before = gate->PlayCount();
    app.Step(0.1f);  // 8 units in one frame
    EXPECT_EQ(gate->PlayCount(), before + 1);
    EXPECT_GE(ball->mBornPos, BallHero::kGateDistance);
}

TEST_F(BallPath, FallenBallIsClearedAtFrameEndAndRemadeBySpawnStep) {
    BallHero* ball = Ball(0);
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(StepUntilState(ball, int(HeroState::Physic), 3.0));
    ball->mRigidbody->SetPosition({0.0f, BallHero::kFallOutHeight - 1.0f, 0.0f});
    ball->mRigidbody->SetVelocity(glm::vec3(0.0f));

    // Still on the board when the frame's late update runs (after the board walked its balls).
    struct Probe : engine::Component {
        BallFactory* board = nullptr;
        bool seenInLateUpdate = false;
        void LateUpdate() override { seenInLateUpdate = board->GetHeroViewWithID(0) != nullptr; }
    };
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<Probe>();
    probe->board = Board();
    app.Step(kFrame);
    EXPECT_TRUE(probe->seenInLateUpdate);
    EXPECT_EQ(Ball(0), nullptr) << "cleared at the end of that frame";
    EXPECT_FALSE(ball->gameObject()->ActiveSelf()) << "back in the pool";
    EXPECT_EQ(ball->State(), HeroState::None);
    EXPECT_EQ(ball->mHeroInfo, nullptr);

    for (int i = 0; i < int((Board()->mBornInterval + 0.1f) * 60) && !Ball(0); ++i)
        app.Step(kFrame);
    BallHero* again = Ball(0);
    ASSERT_NE(again, nullptr) << "the spawn step made it again";
    EXPECT_EQ(again->State(), HeroState::Queue);
    EXPECT_EQ(again, ball) << "from the same pooled object";
}

// A ball somewhere the board's tuning did not foresee (here a ledge far above the board): after a
// minute of earning nothing within a diameter of one spot it is cleared as a fallen ball is, with
// a warning, and comes back through the gate.
TEST_F(BallPath, BallStuckWithoutEarningForAMinuteIsClearedAndRemade) {
    BallHero* ball = Ball(0);
    ASSERT_NE(ball, nullptr);
    auto* ledge = engine::GameObject::Create("Ledge");
    ledge->transform().SetPosition({0.0f, 60.0f, 0.0f});
    ledge->AddComponent<engine::BoxCollider>()->mSize = {4.0f, 0.2f, 4.0f};
    const float radius = ball->gameObject()->GetComponent<engine::SphereCollider>()->mRadius;
    ball->ChangeState(HeroState::None);
    ball->transform()->SetPosition({0.0f, 60.1f + radius, 0.0f});
    StepFrames(1);
    ball->ChangeState(HeroState::Physic);

    Step(BallHero::kStuckSeconds - 1.0);
    EXPECT_EQ(Ball(0), ball);
    EXPECT_EQ(ball->State(), HeroState::Physic);
    EXPECT_EQ(log.Count("stuck at"), 0u);

    Step(1.5);
    EXPECT_EQ(log.Count("stuck at"), 1u);
    EXPECT_TRUE(log.Contains("(hero 0) stuck at (0.00, 60.")) << "names the ball and the spot";
    EXPECT_TRUE(Ball(0) == nullptr || Ball(0)->transform()->Position().y < 30.0f) << "cleared from the ledge";
    for (int i = 0; i < int((Board()->mBornInterval + 0.1f) * 60) && !Ball(0); ++i)
        app.Step(kFrame);
    ASSERT_NE(Ball(0), nullptr) << "made again by the spawn step";
    EXPECT_LT(Ball(0)->transform()->Position().y, 30.0f) << "at the gate, off the ledge";
}

TEST_F(BallPath, SpawnStepMakesOneBallPerInterval) {
    // Three balls in the data, none on the board.
    Summon(3);
    Board()->ClearHeros();
    ASSERT_TRUE(Board()->mHeros.empty());
    for (size_t expected = 1; expected <= 3; ++expected) {
        Step(Board()->mBornInterval);
        EXPECT_EQ(Board()->mHeros.size(), expected);
    }
}

struct FlyCase {
    const char* name;
    float wait;
    glm::vec3 start;    // relative to the born position
    int framesToQueue;  // counted from the Fly start; -1 for a waiting ball
};

class BallFly : public BallPath, public ::testing::WithParamInterface<FlyCase> {};

TEST_P(BallFly, WaitsThenFliesToTheBornPositionAndQueues) {
    const FlyCase& c = GetParam();
    BallHero* ball = Ball(0);
    ASSERT_NE(ball, nullptr);
    const glm::vec3 born = Board()->mBornPos();
    ball->ChangeState(HeroState::None);
    ball->transform()->SetPosition(born + c.start);
    ball->ReadyFly(c.wait);
    EXPECT_EQ(ball->State(), HeroState::Fly);

    const glm::vec3 start = ball->transform()->Position();
    app.Step(kFrame);
    // A flying ball covers 80/60 units a frame; arriving within 0.1 is only a snap.
    const bool movedAtOnce = glm::distance(ball->transform()->Position(), start) > 1.0f;
    EXPECT_EQ(movedAtOnce, c.wait == 0.0f && glm::length(c.start) >= BallHero::kArriveDistance);
    if (c.framesToQueue > 0) {
        if (c.framesToQueue > 1) {
            StepFrames(c.framesToQueue - 2);
            EXPECT_EQ(ball->State(), HeroState::Fly) << "one frame early";
            StepFrames(1);
        }
        EXPECT_EQ(ball->State(), HeroState::Queue);
        EXPECT_LT(glm::distance(ball->transform()->Position(), born), 1e-4f);
    } else {
        StepFrames(int(c.wait * 60.0f) - 2);
        EXPECT_EQ(ball->State(), HeroState::Fly);
        EXPECT_LT(glm::distance(ball->transform()->Position(), start), 1e-4f) << "still waiting";
        ASSERT_TRUE(StepUntilState(ball, int(HeroState::Queue), 2.0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BallFly,
    // 8.25 units at 80 per second: there in the 7th frame, queued in the 8th.
    ::testing::Values(FlyCase{"NoWaitMovesInTheFirstFrame", 0.0f, {0.0f, -8.0f, -2.0f}, 8},
                      FlyCase{"AlreadyThereQueuesWithoutMoving", 0.0f, {0.05f, 0.0f, 0.0f}, 1},
                      FlyCase{"WaitsBeforeMoving", 0.5f, {0.0f, -8.0f, -2.0f}, -1}),
    [](const auto& param) { return std::string(param.param.name); });
