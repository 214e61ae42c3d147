/*
 * Checks that in debug mode a press on a ball makes the camera follow it, and that the ray test
 * behind this respects layer, reach, active state and rotation. The press tests project a world
 * point to the screen, dispatch a pointer event there and run one frame before reading the
 * camera's follow target. The last two tests call the static Raycast directly, with rays along z
 * that keep the distances easy to work out.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "framework/camera/CameraMgr.h"
#include "framework/debug/DebugMgr.h"
#include "world/BallUserDrag.h"
#include "world/WorldTags.h"

using namespace Kestrel;

namespace {

constexpr int kEquip = int(LayerEnums::Equip);

class BallUserDragTest : public ::testing::Test {
protected:
    // The camera is a shared singleton, so each test sets its angle and distance again. Both must
    // be set before Init, which places the view from them.
    void SetUp() override {
        camera = CameraMgr::Instance();
        camera->mCameraEuler = {0.0f, 0.0f, 0.0f};
        camera->mCameraDis = 20.0f;
        camera->Init();  // looks along +z at the origin from z = -20
        drag = engine::GameObject::Create("Drag")->AddComponent<BallUserDrag>();
    }
    // The switch is static and would otherwise stay on for the tests that follow.
    void TearDown() override { DebugMgr::IsDebug = false; }

    engine::GameObject* Ball(const glm::vec3& at, float radius, int layer = kEquip) {
        engine::GameObject* ball = engine::GameObject::Create("Ball");
        ball->SetLayer(layer);
        ball->transform().SetPosition(at);
        ball->AddComponent<engine::SphereCollider>()->mRadius = radius;
        return ball;
    }
    glm::vec2 OnScreen(const glm::vec3& world) { return glm::vec2(camera->MainView().WorldToScreen(world)); }
    // The frame after the dispatch lets the drag act on the press, so callers can read the follow
    // target straight away.
    void Press(glm::vec2 at) {
        engine::PointerEvent e;
        e.mPhase = engine::PointerEvent::Phase::Down;
        e.mPosition = at;
        engine::Input::Instance().Dispatch(e);  // no window takes it: it reaches the scene
        app.Step(1.0f / 60.0f);
    }

    engine::App app;
    CameraMgr* camera = nullptr;
    BallUserDrag* drag = nullptr;
};

TEST_F(BallUserDragTest, WithoutTheDebugSwitchAPressChangesNothing) {
    engine::GameObject* ball = Ball({1, 2, 0}, 0.3f);
    engine::Transform* follow = camera->mCameraFollow;
    Press(OnScreen(ball->transform().Position()));
    EXPECT_EQ(camera->mCameraFollow, follow);
}

TEST_F(BallUserDragTest, ADebugPressOnABallFollowsIt) {
    DebugMgr::IsDebug = true;
    engine::GameObject* ball = Ball({1, 2, 0}, 0.3f);
    Press(OnScreen(ball->transform().Position()));
    EXPECT_EQ(camera->mCameraFollow, &ball->transform());
    // The ray from (0, 0, -20) to the centre is sqrt(1 + 4 + 400), about 20.125 long. It meets the
    // surface one radius earlier, at about 19.825.
    EXPECT_NEAR(drag->mHit.distance, glm::length(glm::vec3(1, 2, 20)) - 0.3f, 1e-3f);
}

// Between presses the drag leaves the frame walk; a press after a quiet while still picks.
TEST_F(BallUserDragTest, ADebugPressAfterQuietFramesStillFollowsTheBall) {
    DebugMgr::IsDebug = true;
    engine::GameObject* ball = Ball({1, 2, 0}, 0.3f);
    for (int i = 0; i < 10; ++i)
        app.Step(1.0f / 60.0f);
    Press(OnScreen(ball->transform().Position()));
    EXPECT_EQ(camera->mCameraFollow, &ball->transform());
}

TEST_F(BallUserDragTest, APressAWindowTookPicksNothing) {
    DebugMgr::IsDebug = true;
    engine::GameObject* ball = Ball({1, 2, 0}, 0.3f);
    engine::Transform* follow = camera->mCameraFollow;
    // A router that returns true claims the press before it reaches the scene.
    engine::Input::Instance().SetUiRouter([](const engine::PointerEvent&) { return true; });
    Press(OnScreen(ball->transform().Position()));
    // Input is shared by the whole process, so a router left in place would swallow the presses of
    // later tests.
    engine::Input::Instance().SetUiRouter(nullptr);
    EXPECT_EQ(camera->mCameraFollow, follow);
}

TEST_F(BallUserDragTest, APressBesideEveryBallKeepsTheFollowPoint) {
    DebugMgr::IsDebug = true;
    engine::GameObject* ball = Ball({1, 2, 0}, 0.3f);
    engine::Transform* follow = camera->mCameraFollow;
    // An offset of 0.5 clears the radius of 0.3, so the ray passes beside the ball.
    Press(OnScreen(ball->transform().Position() + glm::vec3(0.5f, 0, 0)));
    EXPECT_EQ(camera->mCameraFollow, follow);
}

TEST_F(BallUserDragTest, OnlyTheBallsLayerWithinReachCounts) {
    DebugMgr::IsDebug = true;
    // From z = -20 the wall is met at 14, the near ball at 19.5 and the far one at 23.5. The wall
    // would win if layers were ignored, and a reach of 19 ends just short of the near ball.
    engine::GameObject* wall = Ball({0, 0, -5}, 1.0f, 0);  // nearer, on another layer
    engine::GameObject* near = Ball({0, 0, 0}, 0.5f);
    engine::GameObject* far = Ball({0, 0, 4}, 0.5f);
    (void)wall;
    (void)far;
    RaycastHit hit;
    ASSERT_TRUE(BallUserDrag::Raycast({0, 0, -20}, {0, 0, 1}, 1000.0f, kEquip, hit));
    EXPECT_EQ(hit.collider->gameObject(), near);
    EXPECT_FALSE(BallUserDrag::Raycast({0, 0, -20}, {0, 0, 1}, 19.0f, kEquip, hit)) << "out of reach";
    // An inactive ball no longer blocks the ray, so the next one behind it is hit.
    near->SetActive(false);
    ASSERT_TRUE(BallUserDrag::Raycast({0, 0, -20}, {0, 0, 1}, 1000.0f, kEquip, hit));
    EXPECT_EQ(hit.collider->gameObject(), far);
    EXPECT_FALSE(BallUserDrag::Raycast({0, 0, -20}, {0, 0, 0}, 1000.0f, kEquip, hit)) << "no direction";
}

TEST_F(BallUserDragTest, RotatedBoxesAreHitOnTheirFaces) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->SetLayer(kEquip);
    box->transform().SetLocalEulerAngles({0, 45, 0});
    box->AddComponent<engine::BoxCollider>()->mSize = {2, 2, 2};
    RaycastHit hit;
    ASSERT_TRUE(BallUserDrag::Raycast({0, 0, -10}, {0, 0, 1}, 100.0f, kEquip, hit));
    // Turned by 45 degrees, the cube of side 2 points an edge at the ray, sqrt(2) from its centre,
    // so the hit comes at about 8.586. Unturned, its face would be met at 9.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-4f) << "the edge of the turned cube";
    // The turned cube reaches only to x = 1.414, so a ray at 1.5 misses it.
    EXPECT_FALSE(BallUserDrag::Raycast({1.5f, 0, -10}, {0, 0, 1}, 100.0f, kEquip, hit));
}

}  // namespace
