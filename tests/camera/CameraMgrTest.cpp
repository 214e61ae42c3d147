/*
 * Exercises the camera manager frame by frame: placement, screen ratio, zoom, smoothed following,
 * dragging, shake, coordinate conversion and background. A test gets a manager from Make, changes
 * a setting or sends pointer events, then runs frames, each of which steps the app and then calls
 * LogicUpdate. Drags and moves act on a follow point, and the camera trails it at the current
 * distance. Some checks demand exact equality, because smoothing has to land on its target and
 * limits have to hold precisely. Screen size is global and is reset around the tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Screen.h"
#include "engine/tween/TweenDriver.h"
#include "framework/camera/CameraMgr.h"

using engine::PointerEvent;
using Kestrel::CameraMgr;
using Kestrel::CtrlMode;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A camera manager in a running App, stepped the way the launcher ticks it.
class CameraMgrTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(720, 1280); }
    // The ratio tests change the global screen size, so it is put back for whichever test runs
    // next.
    void TearDown() override { engine::Screen::SetSize(720, 1280); }

    CameraMgr* Make(bool orthographic = false) {
        CameraMgr* mgr = CameraMgr::Instance();
        mgr->mOrthographic = orthographic;
        mgr->mCameraEuler = {20.0f, 0.0f, 0.0f};
        mgr->mCameraDis = 18.0f;
        mgr->mCameraTargetPos = {0.0f, 5.0f, 0.0f};
        // The starting angles, distance and follow point are set before Init, which places the
        // camera from them and keeps them as the born distance and position.
        mgr->Init();
        return mgr;
    }
    // Runs n frames of 1/60 s each. A pointer event should be followed by at least one frame
    // before its effect is checked.
    void Frames(CameraMgr* mgr, int n) {
        for (int i = 0; i < n; ++i) {
            app.Step(kFrame);
            mgr->LogicUpdate();
        }
    }
    void Pointer(CameraMgr* mgr, PointerEvent::Phase phase, float x, float y) {
        PointerEvent e;
        e.mPhase = phase;
        e.mPosition = {x, y};
        mgr->OnScenePointer(e);
    }

    engine::App app;
    // Built from app, so it is declared after it and destroyed before it.
    engine::TweenDriver tweens{app};
};

TEST_F(CameraMgrTest, InitPlacesTheCameraBehindTheFollowPoint) {
    CameraMgr* mgr = Make();
    // With a pitch of 20 degrees the view direction has y = -sin(20) = -0.342, so 18 units back
    // puts the camera about 6.16 above the follow point, at a height of 11.16.
    const glm::vec3 expected = glm::vec3(0, 5, 0) - mgr->Forward() * 18.0f;
    EXPECT_NEAR(glm::distance(mgr->mCameraTrans()->Position(), expected), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(mgr->mCameraBornDis, 18.0f);
    EXPECT_EQ(mgr->CameraBornPos, glm::vec3(0, 5, 0));
    EXPECT_LT(mgr->Forward().y, 0.0f) << "a positive pitch looks down";
}

struct RatioCase {
    int width, height;
    bool orthographic;
    float expected;  // orthographic size or field of view
};

void PrintTo(const RatioCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << (c.orthographic ? " orthographic" : " perspective");
}

// CameraMgrTest already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RefreshRatioTest : public CameraMgrTest, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(RefreshRatioTest, TallScreensKeepTheWidth) {
    const RatioCase c = GetParam();
    CameraMgr* mgr = CameraMgr::Instance();
    mgr->mOrthographic = c.orthographic;
    mgr->Init();  // base size 8, base field of view 60
    // The size changes after Init, so the new value has to come from RefreshRatio and not from the
    // set-up.
    engine::Screen::SetSize(c.width, c.height);
    mgr->RefreshRatio(false);
    EXPECT_NEAR(c.orthographic ? mgr->mOrthographicSize : mgr->mFieldOfView, c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RefreshRatioTest,
    ::testing::Values(RatioCase{1080, 2400, true, 8.0f * (2400.0f / 1080.0f) / 1.778667f},
                      RatioCase{1000, 1500, true, 8.0f},  // wider than the standard: kept
                      RatioCase{720, 1280, true, 8.0f},
                      RatioCase{1080, 2400, false,
                                float(2.0 * std::atan(2400.0 / 1080.0 / 1.778667 * std::tan(M_PI / 6.0)) *
                                      180.0 / M_PI)},
                      RatioCase{1000, 1500, false, 60.0f}));

TEST_F(CameraMgrTest, ScaleSceneTwiceChangesNothingTheSecondTime) {
    CameraMgr* mgr = Make();
    mgr->ScaleScene(1.2f);
    EXPECT_FLOAT_EQ(mgr->mCameraDisScale, 1.2f);
    mgr->ScaleByDis(1.5f);
    // The scene scale asked for is still 1.2, so the call does nothing and the 1.5 from ScaleByDis
    // survives. A version that compared with mCameraDisScale would overwrite it.
    mgr->ScaleScene(1.2f);
    EXPECT_FLOAT_EQ(mgr->mCameraDisScale, 1.5f);
}

TEST_F(CameraMgrTest, OrthographicSceneScaleRefreshesTheSize) {
    CameraMgr* mgr = Make(true);
    mgr->ScaleScene(1.25f);
    // The base size of 8 times 1.25, available at once with no frame in between.
    EXPECT_FLOAT_EQ(mgr->mOrthographicSize, 10.0f);
}

TEST_F(CameraMgrTest, FollowStepGlidesOntoTheFollowPoint) {
    CameraMgr* mgr = Make();
    mgr->ChangePos({3.0f, 5.0f, 0.0f});
    Frames(mgr, 1);
    const glm::vec3 target = glm::vec3(3, 5, 0) - mgr->Forward() * 18.0f;
    const float firstFrame = glm::distance(mgr->mCameraTrans()->Position(), target);
    EXPECT_GT(firstFrame, 0.5f) << "smoothed, not a jump";
    Frames(mgr, 120);
    // Exact equality after two more seconds means the smoothing snaps to its target at the end and
    // does not creep towards it forever.
    EXPECT_EQ(mgr->mCameraTrans()->Position(), target);
    EXPECT_EQ(mgr->mCameraTargetPos, glm::vec3(3, 5, 0));
    EXPECT_FLOAT_EQ(mgr->mCameraDis, 18.0f);
}

TEST_F(CameraMgrTest, DelayedStaticZoomGlidesAndSnapsToItsTarget) {
    CameraMgr* mgr = Make();
    mgr->ScaleStaticSceneByDelay(1.5f, 0.3f);
    EXPECT_FLOAT_EQ(mgr->mFollowDelay, 0.3f);
    // Two frames are far less than the 0.3 s delay, so the scale must lie strictly between its
    // start of 1.0 and its target of 1.5.
    Frames(mgr, 2);
    EXPECT_GT(mgr->mCameraStaticDisScale, 1.0f);
    EXPECT_LT(mgr->mCameraStaticDisScale, 1.5f);
    Frames(mgr, 180);
    EXPECT_EQ(mgr->mCameraStaticDisScale, 1.5f);
    // The base distance of 18 times the static scale of 1.5.
    EXPECT_NEAR(mgr->mCameraDis, 27.0f, 1e-4f);
}

TEST_F(CameraMgrTest, ImmediateStaticZoomStays) {
    CameraMgr* mgr = Make();
    mgr->ScaleStaticScene(0.8f);
    // A second of frames gives the per-frame update the chance to ease the scale back, which it
    // must not do.
    Frames(mgr, 60);
    EXPECT_FLOAT_EQ(mgr->mCameraStaticDisScale, 0.8f);
}

TEST_F(CameraMgrTest, DragStopsExactlyAtTheLimit) {
    CameraMgr* mgr = Make();
    mgr->mCtrlMode = CtrlMode::X;
    mgr->CameraLowest = {-4.0f, 5.0f, 0.0f};
    mgr->CameraHighest = {4.0f, 5.0f, 0.0f};
    // Dragging left moves the follow point right (the scene follows the finger).
    Pointer(mgr, PointerEvent::Phase::Down, 600, 600);
    Frames(mgr, 1);
    // Twenty moves of 30 pixels drag the finger 600 pixels, from x = 600 to 0, far enough to push
    // against the limit.
    for (int i = 0; i < 20; ++i) {
        Pointer(mgr, PointerEvent::Phase::Move, 600.0f - 30.0f * float(i + 1), 600);
        Frames(mgr, 1);
    }
    // The position must equal the limit exactly, with no overshoot, and mode X must leave the
    // height alone.
    EXPECT_EQ(mgr->mCameraFollow->LocalPosition().x, 4.0f);
    EXPECT_EQ(mgr->mCameraFollow->LocalPosition().y, 5.0f);
}

TEST_F(CameraMgrTest, GlideAfterReleaseStopsBelowTheSpeedFloor) {
    CameraMgr* mgr = Make();
    mgr->mCtrlMode = CtrlMode::X;
    // Limits this wide cannot stop the glide, so it has to end by losing speed.
    mgr->CameraLowest = {-100.0f, 0.0f, 0.0f};
    mgr->CameraHighest = {100.0f, 10.0f, 0.0f};
    mgr->mDampTime = 0.2f;
    Pointer(mgr, PointerEvent::Phase::Down, 400, 600);
    Frames(mgr, 1);
    Pointer(mgr, PointerEvent::Phase::Move, 380, 600);
    Frames(mgr, 1);
    Pointer(mgr, PointerEvent::Phase::Up, 380, 600);
    Frames(mgr, 1);
    EXPECT_TRUE(mgr->mAutoMove);
    const float atRelease = mgr->mCameraFollow->LocalPosition().x;
    int frames = 0;
    // The cap of 600 frames, 10 s, ends the loop if the glide never stops, and the check after it
    // then fails.
    while (mgr->mAutoMove && frames < 600) {
        Frames(mgr, 1);
        ++frames;
    }
    EXPECT_FALSE(mgr->mAutoMove);
    EXPECT_LT(mgr->mMoveSpeed, 0.1f);
    EXPECT_GT(mgr->mCameraFollow->LocalPosition().x, atRelease) << "it glided on after the release";
    const float rest = mgr->mCameraFollow->LocalPosition().x;
    // Once mAutoMove is off the point must stay exactly where it is, without leftover drift.
    Frames(mgr, 30);
    EXPECT_EQ(mgr->mCameraFollow->LocalPosition().x, rest);
}

TEST_F(CameraMgrTest, BlockedControlIgnoresDrags) {
    CameraMgr* mgr = Make();
    mgr->mCtrlMode = CtrlMode::PlaneXY;
    mgr->CameraLowest = glm::vec3(-100.0f);
    mgr->CameraHighest = glm::vec3(100.0f);
    // Mode and limits would both allow this drag, so the callback returning false is what holds
    // the point still.
    mgr->SetCanCtrl([] { return false; });
    Pointer(mgr, PointerEvent::Phase::Down, 400, 600);
    Frames(mgr, 1);
    Pointer(mgr, PointerEvent::Phase::Move, 200, 300);
    Frames(mgr, 1);
    EXPECT_EQ(mgr->mCameraFollow->LocalPosition(), glm::vec3(0, 5, 0));
}

TEST_F(CameraMgrTest, NoneModeNeverMovesTheFollowPoint) {
    CameraMgr* mgr = Make();
    // Make does not touch mCtrlMode, so this drag runs in the mode the manager starts with.
    Pointer(mgr, PointerEvent::Phase::Down, 400, 600);
    Frames(mgr, 1);
    Pointer(mgr, PointerEvent::Phase::Move, 100, 100);
    Frames(mgr, 1);
    EXPECT_EQ(mgr->mCameraFollow->LocalPosition(), glm::vec3(0, 5, 0));
}

TEST_F(CameraMgrTest, RotationYTurnsAboutTheVertical) {
    CameraMgr* mgr = Make();
    mgr->mCtrlMode = CtrlMode::RotationY;
    Pointer(mgr, PointerEvent::Phase::Down, 100, 600);
    Frames(mgr, 1);
    Pointer(mgr, PointerEvent::Phase::Move, 280, 600);  // a quarter of the width: 45 degrees
    Frames(mgr, 1);
    const glm::vec3 forward = mgr->Forward();
    // A drag of 180 of the 720 pixels turns 45 degrees, so the full width is worth 180 degrees.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 45.0f, 0.01f);
    EXPECT_NEAR(forward.y, -std::sin(glm::radians(20.0f)), 1e-4f) << "the pitch is kept";
}

TEST_F(CameraMgrTest, ClosestFollowsTheAxisLimit) {
    CameraMgr* mgr = Make();
    mgr->mCtrlMode = CtrlMode::Y;
    mgr->CameraHighest = {0.0f, 20.0f, 0.0f};
    mgr->UpdateCloset(true);
    EXPECT_TRUE(mgr->IsClosest);  // 5 is more than 6 below 20
    // At height 15 the limit of 20 is just 5 away, inside the margin of 6, so the flag turns off.
    // No frame runs between ChangePos and the update, so the follow point counts here and not the
    // camera that trails it.
    mgr->ChangePos({0.0f, 15.0f, 0.0f});
    mgr->UpdateCloset(false);
    EXPECT_FALSE(mgr->IsClosest);
    mgr->mCtrlMode = CtrlMode::PlaneXY;
    mgr->ChangePos({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(mgr->ClosestLast());
}

TEST_F(CameraMgrTest, ShakeEndsWhereItStarted) {
    CameraMgr* mgr = Make();
    mgr->Shake(0.5f, 1.0f);
    float furthest = 0.0f;
    // Forty frames last 0.67 s, longer than the 0.5 passed to Shake, so the shake is over when the
    // loop ends.
    for (int i = 0; i < 40; ++i) {
        Frames(mgr, 1);
        furthest = std::max(furthest, glm::distance(mgr->mCameraFollow->LocalPosition(), glm::vec3(0, 5, 0)));
    }
    // Without this lower bound a shake that did nothing would pass the return check below.
    EXPECT_GT(furthest, 0.2f);
    EXPECT_LE(furthest, 1.0f + 1e-4f);
    EXPECT_NEAR(glm::distance(mgr->mCameraFollow->LocalPosition(), glm::vec3(0, 5, 0)), 0.0f, 1e-5f);
}

TEST_F(CameraMgrTest, ScreenPointsRoundTripAtTheBaseDistance) {
    CameraMgr* mgr = Make();
    const glm::vec3 world = mgr->ScreenToWorldPoint(100.0f, 900.0f);
    const glm::vec3 back = mgr->MainView().WorldToScreen(world);
    EXPECT_NEAR(back.x, 100.0f, 1e-2f);
    EXPECT_NEAR(back.y, 900.0f, 1e-2f);
    // The third value is the depth along the view direction, so a screen point is placed on the
    // plane 18 units in front of the camera.
    EXPECT_NEAR(back.z, 18.0f, 1e-3f);
    const glm::vec3 centre = mgr->MainView().WorldToScreen(glm::vec3(0, 5, 0));
    // The follow point always lands in the middle of the 720 by 1280 screen here, as the camera
    // looks straight at it.
    EXPECT_NEAR(centre.x, 360.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 640.0f, 1e-2f);
}

TEST_F(CameraMgrTest, LookCameraFacesAlongTheCamera) {
    CameraMgr* mgr = Make();
    engine::GameObject* text = engine::GameObject::Create("Text");
    mgr->LookCamera(&text->transform());
    // The object takes over the camera's orientation, both forward and up, and does not turn
    // towards the camera's position.
    EXPECT_NEAR(glm::distance(text->transform().Forward(), mgr->Forward()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(text->transform().Up(), mgr->Up()), 0.0f, 1e-5f);
}

TEST_F(CameraMgrTest, BackgroundPictureOrColour) {
    CameraMgr* mgr = Make();
    EXPECT_FALSE(mgr->ClearDepthOnly());
    mgr->SetBackGround("Kestrel/Factory/Bg_Lab");
    // With a picture behind the scene the camera clears depth alone, since clearing colour would
    // wipe the picture out. Setting a colour afterwards switches back to a full clear.
    EXPECT_TRUE(mgr->ClearDepthOnly());
    mgr->SetBackGroundColor({0, 0, 0, 1});
    EXPECT_FALSE(mgr->ClearDepthOnly());
    mgr->SetBackGround("");
    EXPECT_FALSE(mgr->ClearDepthOnly()) << "no picture: the colour paints";
}

}  // namespace
