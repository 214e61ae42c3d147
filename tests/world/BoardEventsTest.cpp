// The board following the factory's data on a real game: merges, reloads, enlargements, factory
// changes and the lock window, and what the earn texts do.
#include <glm/glm.hpp>

#include "WorldGame.h"
#include "app/launch/GameLaunch.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/HeroInfo.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/spline/Spline.h"
#include "framework/camera/CameraMgr.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/events/Send.h"
#include "framework/numbers/Util.h"
#include "ui/core/WindowMgr.h"
#include "world/BallCheckPoint.h"
#include "world/BallFactory.h"
#include "world/BallGameMgr.h"
#include "world/BallHero.h"
#include "world/BallLayout.h"
#include "world/FxEarnProxy.h"
#include "world/MergeAnimProxy.h"

using namespace Kestrel;
using namespace world_test;

namespace {

// The tests drive the board in two ways: they change the factory's data and let it tell the board,
// or they broadcast the event or call the board directly. They then read the board's public fields
// back. The two helpers give the merge tests settled balls and the length of the gathering, so
// that a test can stop just before or just after its end.
class BoardEvents : public WorldGame {
protected:
    // Three level-1 balls resting on the board: ids 0, 1 and 2 (at layout level 2, where they may merge).
    std::vector<BallHero*> ThreeResting() {
        SetLayoutLevel(2);
        Summon(3);
        std::vector<BallHero*> balls;
        for (int32_t id = 0; id < 3; ++id) {
            BallHero* ball = Ball(id);
            EXPECT_NE(ball, nullptr);
            // A failed EXPECT in a helper doesn't end the test, so the empty list carries the
            // failure out: the caller's ASSERT on three balls stops it before a null or unsettled
            // ball is used.
            if (!ball || !StepUntilState(ball, int(HeroState::Physic), 2.0)) return {};
            balls.push_back(ball);
        }
        return balls;
    }
    float MergeTime() const {
        // Only the gathering itself. The new ball's wait at the merge point afterwards,
        // mMergeEffectTime, comes on top of it.
        return GameLaunch::Instance()->mMergeFlyTime + GameLaunch::Instance()->mMergeRotationTime;
    }
};

}  // namespace

TEST_F(BoardEvents, MergeGathersThreeBallsAndTheNewOneFliesBackAndQueues) {
    const std::vector<BallHero*> balls = ThreeResting();
    ASSERT_EQ(balls.size(), 3u);
    // Read beforehand, since the effect may have played already; only the difference counts.
    const int effectPlays = Board()->mMergeEffect->PlayCount();

    // There is no Step between this call and the checks below, so they hold the board to changing
    // its map and the states within the call itself.
    Factory()->OnSuccessMergeHero();
    ASSERT_EQ(Board()->mHeros.size(), 1u) << "only the merged ball is left on the board";
    // The three old balls have left mHeros although their objects are still seen, so the first
    // entry can only be the merged ball.
    BallHero* merged = Board()->mHeros.begin()->second;
    EXPECT_EQ(merged->mHeroInfo->mLevel(), 2);
    EXPECT_EQ(merged->State(), HeroState::Disappear);
    EXPECT_FALSE(merged->gameObject()->ActiveSelf()) << "hidden while the others gather";
    for (BallHero* ball : balls) {
        EXPECT_EQ(ball->State(), HeroState::None);
        EXPECT_TRUE(ball->gameObject()->ActiveSelf()) << "frozen where it was, still seen";
        // Kinematic, so that gravity and contacts don't pull the balls off the path the animation
        // moves them along.
        EXPECT_TRUE(ball->mRigidbody->IsKinematic());
    }

    // Just before the end the three are on the merge point.
    Step(MergeTime() - 0.05);
    for (BallHero* ball : balls)
        EXPECT_LT(glm::distance(ball->transform()->Position(), Board()->mMergePos()), 0.3f);
    EXPECT_EQ(Board()->mBallMergeAnims.size(), 1u);

    // The last step stopped 0.05 s short of the end, so this one finishes about 0.05 s past it,
    // early in the new ball's wait.
    Step(0.1);
    EXPECT_TRUE(Board()->mBallMergeAnims.empty());
    for (BallHero* ball : balls)
        EXPECT_FALSE(ball->gameObject()->ActiveSelf()) << "back in the pool";
    EXPECT_EQ(Board()->mMergeEffect->PlayCount(), effectPlays + 1);
    EXPECT_EQ(merged->State(), HeroState::Fly);
    EXPECT_TRUE(merged->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(merged->mFlyWaitTime, GameLaunch::Instance()->mMergeEffectTime);
    EXPECT_LT(glm::distance(merged->transform()->Position(), Board()->mMergePos()), 1e-3f);

    // About 0.05 s of the wait is already used, so stepping 0.1 s less than the whole wait stops
    // roughly 0.05 s before the ball sets off.
    Step(GameLaunch::Instance()->mMergeEffectTime - 0.1);
    EXPECT_LT(glm::distance(merged->transform()->Position(), Board()->mMergePos()), 1e-3f) << "waits first";
    // The flight ends at the born position in state Queue, from where the ball enters the track
    // like a newly made one.
    ASSERT_TRUE(StepUntilState(merged, int(HeroState::Queue), 1.0));
    EXPECT_LT(glm::distance(merged->transform()->Position(), Board()->mBornPos()), 0.1f);
}

TEST_F(BoardEvents, MergeWithABallMissingAnimatesWhatItFinds) {
    const std::vector<BallHero*> balls = ThreeResting();
    ASSERT_EQ(balls.size(), 3u);
    // Ball 2 left the board (it fell out); the data's merge names it anyway.
    balls[2]->ClearData(true);
    // The board's handler is called directly, so the ids need not match the factory's data. The
    // first argument is the id of the new ball, which is free again after the clearing above; the
    // list holds the balls to gather, and no ball has id 77. The log counts the three ids asked
    // for, the animation only the two balls found.
    Board()->OnMergeHero(2, {0, 1, 77});
    EXPECT_TRUE(log.Contains("mergeHeros 2 dels 3"));
    ASSERT_EQ(Board()->mBallMergeAnims.size(), 1u);
    EXPECT_EQ(Board()->mBallMergeAnims.front()->mBalls.size(), 2u);
    Step(MergeTime() + 0.1);
    EXPECT_TRUE(Board()->mBallMergeAnims.empty());
    EXPECT_EQ(Ball(2)->State(), HeroState::Fly);
}

TEST_F(BoardEvents, ClearingTheBoardDuringAMergeReturnsEveryBall) {
    const std::vector<BallHero*> balls = ThreeResting();
    ASSERT_EQ(balls.size(), 3u);
    Factory()->OnSuccessMergeHero();
    BallHero* merged = Board()->mHeros.begin()->second;
    Step(0.5);
    // Kept in a local, so that the checks after the clearing read this same board whatever Board()
    // then gives.
    BallFactory* board = Board();
    board->ClearData();
    for (BallHero* ball : balls)
        EXPECT_FALSE(ball->gameObject()->ActiveSelf());
    EXPECT_FALSE(merged->gameObject()->ActiveSelf());
    EXPECT_TRUE(board->mHeros.empty());
    EXPECT_TRUE(board->mBallMergeAnims.empty());
    EXPECT_EQ(board->mLayout, nullptr);
    EXPECT_FALSE(board->gameObject()->ActiveSelf());
    // Together with the 0.5 s before the clearing this passes the moment when the gathering would
    // have ended. An animation still running would by then have put the merged ball into state
    // Fly.
    Step(MergeTime());
    EXPECT_EQ(merged->State(), HeroState::None) << "no finish after the clearing";
}

TEST_F(BoardEvents, ReloadRemakesTheBallWithItsNewLevelAtTheBornLine) {
    BallHero* old = Ball(0);
    ASSERT_TRUE(StepUntilState(old, int(HeroState::Physic), 2.0));
    // Gives the ball time to move away from the born position, so that finding the remade one
    // there says something.
    Step(2.0);
    // Only the data is changed here. The board hears of it through the reload event and swaps the
    // ball within the call.
    Factory()->HeroOfID(0)->TryUpgradeHero(3);
    EXPECT_TRUE(log.Contains("OnReloadRunner mHeroID 0 "));
    BallHero* remade = Ball(0);
    ASSERT_NE(remade, nullptr);
    // Each level has its own prefab, so the new level needs another object; the old one is
    // switched off rather than altered.
    EXPECT_NE(remade, old);
    EXPECT_EQ(remade->gameObject()->Name(), "Ball_Lv3(Clone)");
    EXPECT_EQ(remade->State(), HeroState::Queue);
    EXPECT_LT(glm::distance(remade->transform()->Position(), Board()->mBornPos()), 1e-3f);
    EXPECT_FALSE(old->gameObject()->ActiveSelf());

    // Without re-making, the ball only leaves; the spawn step brings it back later.
    EventManager::Broadcast(LGEventReloadHero(Factory()->RefFactoryID(), 0, false));
    EXPECT_EQ(Ball(0), nullptr);
    // Slightly longer than the spawn interval, so that at least one spawn step falls within it.
    Step(Board()->mBornInterval + 0.1);
    EXPECT_NE(Ball(0), nullptr);
}

// The first argument of each event is the factory's id, and the board shown belongs to a factory
// other than 2.
TEST_F(BoardEvents, EventsOfAnotherFactoryAreIgnored) {
    const size_t balls = Board()->mHeros.size();
    EventManager::Broadcast(LGEventReloadHero(2, 0, false));
    EventManager::Broadcast(LGEventAddHero(2, 5));
    EventManager::Broadcast(LGEventReloadLayout(2));
    EXPECT_EQ(Board()->mHeros.size(), balls);
    // The count alone could hide a mistake: a reload taking ball 0 away and an add bringing
    // another would leave it unchanged.
    EXPECT_NE(Ball(0), nullptr);
    EXPECT_FALSE(log.Contains("OnReloadLayout"));
}

TEST_F(BoardEvents, EnlargingSwapsTheLayoutAndItsScorePointsFollow) {
    BallLayout* first = Board()->mLayout;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mScorePoints.size(), 1u);
    const int upPlays = Board()->mUpEffect->PlayCount();

    Factory()->OnSuccessUpLayout();
    BallLayout* second = Board()->mLayout;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->gameObject()->Name(), "Layout_Workshop_Lv2(Clone)");
    EXPECT_FALSE(first->gameObject()->ActiveSelf()) << "the old layout went back to the pool";
    EXPECT_EQ(Board()->mUpEffect->PlayCount(), upPlays + 1);
    EXPECT_TRUE(second->mScorePoints.empty()) << "no score points in the first 0.1 s";
    Step(0.05);
    EXPECT_TRUE(second->mScorePoints.empty());
    // 0.15 s in all since the enlargement, past the 0.1 s delay.
    Step(0.1);
    ASSERT_EQ(second->mScorePoints.size(), 2u);
    for (engine::GameObject* point : second->mScorePoints) {
        // As children of the layout the points are hidden and shown with it, and go with it to the
        // pool.
        EXPECT_EQ(point->Parent(), second->gameObject());
        EXPECT_TRUE(point->CompareTag("CheckPoint"));
    }
}

TEST_F(BoardEvents, LayoutTakenAgainFromThePoolKeepsItsScorePoints) {
    BallLayout* layout = Board()->mLayout;
    // A copy of the list, so that the comparison at the end is with the very objects made the
    // first time.
    const std::vector<engine::GameObject*> points = layout->mScorePoints;
    ASSERT_FALSE(points.empty());
    Board()->ClearLayoutView();
    Board()->CreateLayoutView();
    ASSERT_EQ(Board()->mLayout, layout) << "the same pooled layout";
    // Longer than the 0.1 s delay, so that a second making of the points would have happened by
    // now.
    Step(0.2);
    EXPECT_EQ(layout->mScorePoints, points) << "not made a second time";
}

TEST_F(BoardEvents, LayoutWithoutPositionsGetsNoScorePointsAndHiddenOnesHideTheirVisual) {
    auto* object = engine::GameObject::Create("CodeLayout");
    auto* spline = object->AddComponent<engine::Spline>();
    // A straight track 6 units long, so a distance d along it lies at x = -3 + d.
    spline->mControlPoints = {{-3.0f, 40.0f, 0.0f}, {3.0f, 40.0f, 0.0f}};
    auto* empty = object->AddComponent<BallLayout>();
    empty->mCurvySpline = spline;
    empty->SetData(Board());
    Step(0.2);
    EXPECT_TRUE(empty->mScorePoints.empty());

    auto* other = engine::GameObject::Create("CodeLayout2");
    auto* spline2 = other->AddComponent<engine::Spline>();
    spline2->mControlPoints = spline->mControlPoints;
    auto* layout = other->AddComponent<BallLayout>();
    layout->mCurvySpline = spline2;
    // Each entry is a distance along the track and whether the point is shown. Distance 1 gives x
    // = -2, 4 gives x = 1, and 100 is held at the track's end, x = 3.
    layout->mAccelPosCfges = {{1.0f, true}, {4.0f, false}, {100.0f, true}};
    layout->SetData(Board());
    Step(0.2);
    ASSERT_EQ(layout->mScorePoints.size(), 3u);
    auto point = [&](size_t i) { return layout->mScorePoints[i]->GetComponent<BallCheckPoint>(); };
    EXPECT_TRUE(point(0)->mIsShow());
    EXPECT_FALSE(point(1)->mIsShow());
    EXPECT_TRUE(layout->mScorePoints[0]->Children().front()->ActiveSelf());
    // Only the child with the visual is switched off; the point itself is still made and keeps its
    // place in the list.
    EXPECT_FALSE(layout->mScorePoints[1]->Children().front()->ActiveSelf());
    EXPECT_NEAR(layout->mScorePoints[1]->transform().Position().x, 1.0f, 1e-3f) << "4 units from x = -3";
    EXPECT_NEAR(layout->mScorePoints[2]->transform().Position().x, 3.0f, 1e-3f) << "past the end: at the end";
    // Facing back along the track.
    EXPECT_NEAR(layout->mScorePoints[0]->transform().Forward().x, -1.0f, 1e-3f);
}

TEST_F(BoardEvents, ChangeToTheSameFactoryOnlyRefreshesTheBoard) {
    Summon(3);
    Step(0.5);
    BallFactory* board = Board();
    // A copy of the map, so that equality means the same ids with the same ball objects.
    const auto balls = board->mHeros;
    // Set off zero, so that the check below can tell a restarted timer from one left alone.
    board->mCountDown._mCurTime = 0.5f;
    CameraMgr::Instance()->SetBackGround("");
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(board->mHeros, balls) << "the same balls, untouched";
    EXPECT_EQ(board->mCountDown._mCurTime, 0.0f) << "a new spawn timer";
    EXPECT_EQ(CameraMgr::Instance()->BackGround(), board->mBackGroundTex);
    EXPECT_FALSE(WindowMgr::Instance()->IsOpen("NewWorldWindow"));
}

TEST_F(BoardEvents, LockedFactoryShowsItsBoardWithTheUnlockWindowUntilUnlocked) {
    BallFactory* first = Board();
    // Copied before the switch, because the balls must still be reachable after their board has
    // gone back to the pool.
    const auto firstBalls = first->mHeros;
    FactoryDataMgr::Instance()->NextFactor(true);
    BallFactory* second = Board();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->gameObject()->Name(), "Factory_Lab(Clone)");
    EXPECT_FALSE(first->gameObject()->ActiveSelf()) << "the other board went back to the pool";
    for (const auto& [id, ball] : firstBalls)
        EXPECT_FALSE(ball->gameObject()->ActiveSelf());
    EXPECT_TRUE(WindowMgr::Instance()->IsOpen("NewWorldWindow"));
    EXPECT_TRUE(log.Contains("unlock cost 16000000"));
    EXPECT_TRUE(second->mHeros.empty());

    // 20 million, enough for the 16 million the unlock costs.
    CoinMgr::Instance()->AddCoin(2e7);
    ASSERT_TRUE(FactoryDataMgr::Instance()->UnlockCurWorld());
    EXPECT_EQ(Board(), second) << "the same board, refreshed";
    EXPECT_FALSE(WindowMgr::Instance()->IsOpen("NewWorldWindow"));
    EXPECT_EQ(second->mHeros.size(), 1u) << "the first ball of the unlocked factory";

    FactoryDataMgr::Instance()->NextFactor(false);
    EXPECT_EQ(Board()->gameObject()->Name(), "Factory_Workshop(Clone)");
    Step(Board()->mBornInterval + 0.1);
    EXPECT_EQ(Board()->mHeros.size(), firstBalls.size()) << "its balls come back through the spawn step";
}

TEST_F(BoardEvents, WithoutFlyTextsCashIsStillCredited) {
    DataMgr::Instance()->mIsShowFlyTxt = false;
    MakeCheckPoint({0.0f, 60.0f, 0.0f}, glm::vec3(1.0f));
    BallHero* ball = Ball(0);
    Carry(ball, {-2.0f, 60.0f, 0.0f}, 100.0f);
    // Read once the ball stands left of the point, so that only the crossing from x = -2 to x = 2
    // is measured.
    const double cash = CoinMgr::Instance()->mCoin();
    Carry(ball, {2.0f, 60.0f, 0.0f});
    EXPECT_DOUBLE_EQ(CoinMgr::Instance()->mCoin() - cash, ball->mHeroInfo->UnitPrice());
    EXPECT_TRUE(Board()->earnProxyList.empty());
}

TEST_F(BoardEvents, EarnTextSitsAboveTheBallFacesTheCameraAndGrowsWithTheBoard) {
    Factory()->OnSuccessUpLayout();
    Factory()->OnSuccessUpLayout();  // layout level 3
    BallHero* ball = Ball(0);
    ball->ChangeState(HeroState::None);
    const glm::vec3 at = ball->transform()->Position();
    const DataMgr* data = DataMgr::Instance();
    const glm::vec3 offset(0.5f, 0.0f, 0.0f);
    Board()->ShowEarn(0, 1234.0, offset);
    ASSERT_EQ(Board()->earnProxyList.size(), 1u);
    auto* text = static_cast<FxEarnProxy*>(Board()->earnProxyList.back());
    const engine::Transform& t = *text->transform();
    // The text is placed at random within FlyEarnTxtRandom of its nominal spot, so only the
    // distance can be checked; the 1e-4 allows for float rounding.
    EXPECT_LE(glm::distance(t.Position(), at + data->FlyEarnTxtOffset + offset),
              data->FlyEarnTxtRandom + 1e-4f);
    // The scale grows with each level above the first: at level 3 that is twice FlyTxtMultiByLevel
    // on top of the base.
    EXPECT_NEAR(t.LocalScale().x, data->FlyTxtBaseScale + 2 * data->FlyTxtMultiByLevel, 1e-6f);
    const glm::quat camera = CameraMgr::Instance()->mCameraTrans()->Rotation();
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 when
    // the two agree.
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), camera)), 1.0f, 1e-5f);
    EXPECT_EQ(text->txtEarn->mText, "+1.23K");
    Board()->ShowEarn(99, 1.0, glm::vec3(0.0f));
    EXPECT_EQ(Board()->earnProxyList.size(), 1u) << "no ball, no text";
    Step(FxEarnProxy::kShowSeconds + 0.1);
    EXPECT_TRUE(Board()->earnProxyList.empty()) << "each text ends after two seconds and tells the board";
}

// Touches that pop where a text still shows add to it: one text with their sum, never a stack of
// texts over each other, and no touch is dropped; a text elsewhere stays its own.
TEST_F(BoardEvents, EarnTextsPoppingOverEachOtherMergeIntoOneShowingTheirSum) {
    BallHero* ball = Ball(0);
    ball->ChangeState(HeroState::None);
    const CameraView view = CameraMgr::Instance()->MainView();
    // No Step between the calls, so every earlier text is still showing when the next one pops.
    for (int i = 0; i < 20; ++i)
        Board()->ShowEarn(0, 12.5, glm::vec3(0.0f));
    ASSERT_FALSE(Board()->earnProxyList.empty());
    double sum = 0.0;
    int members = 0;
    std::vector<ScreenRect> rects;
    for (IFlyTxtChild* child : Board()->earnProxyList) {
        auto* text = static_cast<FxEarnProxy*>(child);
        sum += text->mGain;
        members += text->mMembers;
        rects.push_back(BallFactory::EarnTextRect(*text, view));
    }
    // 250 in all. 12.5 has an exact binary form, so the sum comes out the same however the touches
    // are grouped.
    EXPECT_DOUBLE_EQ(sum, 20 * 12.5);
    EXPECT_EQ(members, 20);
    EXPECT_LE(Board()->earnProxyList.size(), 3u) << "the jitter may set a few apart, not twenty";
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].mLeft < rects[j].mRight && rects[j].mLeft < rects[i].mRight &&
                         rects[i].mTop < rects[j].mBottom && rects[j].mTop < rects[i].mBottom)
                << "texts " << i << " and " << j << " overlap";
    auto* merged = static_cast<FxEarnProxy*>(Board()->earnProxyList.front());
    // The label must show the gathered sum, not the gain of the first touch.
    EXPECT_EQ(merged->txtEarn->mText, "+" + Util::ShortStr(merged->mGain, true));

    // The jitter decides how many texts there are by now, so the next check is relative to this
    // count.
    const size_t shown = Board()->earnProxyList.size();
    Board()->ShowEarn(0, 1.0, glm::vec3(4.0f, -3.0f, 0.0f));  // far from the others
    EXPECT_EQ(Board()->earnProxyList.size(), shown + 1);
    // A merged text stays a moment after its last touch, but not for ever.
    Step(FxEarnProxy::kMergedMaxSeconds + 0.1);
    EXPECT_TRUE(Board()->earnProxyList.empty());
}
