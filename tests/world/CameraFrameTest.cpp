#include "WorldGame.h"

#include "economy/factory/FactoryDataMgr.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerEvent.h"
#include "framework/camera/CameraFraming.h"
#include "framework/camera/CameraMgr.h"
#include "world/BallFactory.h"
#include "world/BoardCameraFit.h"

using namespace Kestrel;

namespace world_test {

namespace {

// The board's box seen through the camera as it stands after the glide.
ScreenRect BoardOnScreen(BallFactory* board) {
    const auto bounds = BoardCameraFit::BoardBounds(*board);
    EXPECT_TRUE(bounds.has_value());
    return ProjectBox(CameraMgr::Instance()->MainView(), bounds->first, bounds->second);
}

// A finger pressed at `from`, moved to `to` over half a second, lifted there.
void Drag(WorldGame& game, glm::vec2 from, glm::vec2 to) {
    CameraMgr* camera = CameraMgr::Instance();
    engine::PointerEvent e;
    e.mTouch = true;
    e.mPhase = engine::PointerEvent::Phase::Down;
    e.mPosition = from;
    camera->OnScenePointer(e);
    constexpr int kFrames = 30;
    for (int i = 1; i <= kFrames; ++i) {
        game.Step(1.0 / 60.0);
        e.mPhase = engine::PointerEvent::Phase::Move;
        e.mPosition = from + (to - from) * (float(i) / kFrames);
        camera->OnScenePointer(e);
    }
    game.Step(1.0 / 60.0);
    e.mPhase = engine::PointerEvent::Phase::Up;
    camera->OnScenePointer(e);
}

enum class Framing { Whole, Scrolls, Either };

struct FrameCase {
    int layoutLevel;
    int width, height;
    Framing framing;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << "layout " << c.layoutLevel << " on " << c.width << "x" << c.height;
}

class CameraFrameTest : public WorldGame, public ::testing::WithParamInterface<FrameCase> {};

// Between the top band (cash and income) and the bottom band (the actions) of the reference
// screen, scaled the way the windows scale. A board that fills the frame's width when seen whole
// touches one pair of the frame's edges and stays inside; a taller one fills the width, shows its
// top at rest, and a drag down to the camera's limit shows its bottom on the frame's bottom edge.
TEST_P(CameraFrameTest, TheBoardFitsBetweenTheBandsOrFillsTheWidthAndScrolls) {
    const FrameCase c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    SetLayoutLevel(c.layoutLevel);
    Step(2.0);  // the glide
    CameraMgr* camera = CameraMgr::Instance();
    const float scale = std::min(float(c.width) / 750.0f, float(c.height) / 1334.0f);
    const float top = camera->mFrameTopBand * scale;
    // The bottom band rises by the banner's room while a banner shows.
    const float banner = FactoryDataMgr::Instance()->mBannerHeight();
    const float bottom = float(c.height) - (camera->mFrameBottomBand + banner) * scale;
    const float frameWidth = float(c.width) - 2.0f * camera->mFrameSideMargin * scale;
    const ScreenRect image = BoardOnScreen(Board());
    EXPECT_GE(image.mLeft, -1.0f);
    EXPECT_LE(image.mRight, float(c.width) + 1.0f);
    EXPECT_NEAR((image.mLeft + image.mRight) * 0.5f, float(c.width) * 0.5f, 2.0f) << "centred across";
    const bool scrolls = camera->CameraLowest != camera->CameraHighest;
    if (c.framing != Framing::Either) {
        EXPECT_EQ(scrolls, c.framing == Framing::Scrolls);
    }
    if (!scrolls) {
        EXPECT_LE(image.mBottom, bottom + 1.0f);
        const bool fillsHeight = std::abs(image.mBottom - bottom) < 2.0f;
        const bool fillsWidth = image.Width() > frameWidth - 2.0f;
        EXPECT_TRUE(fillsHeight || fillsWidth)
            << "image " << image.mLeft << "," << image.mTop << " .. " << image.mRight << "," << image.mBottom;
        EXPECT_GE(image.Width(), frameWidth * camera->mFrameMinWidthShare - 1.0f);
    } else {
        EXPECT_NEAR(image.mTop, top, 2.0f) << "the gate and the drop point are in view at rest";
        EXPECT_NEAR(image.Width(), frameWidth, frameWidth * 0.01f);
        EXPECT_GT(image.mBottom, bottom + 50.0f);
        EXPECT_LT(camera->CameraLowest.y, camera->CameraHighest.y);
        // A finger drags the board up, far past its end: the view stops at the board's bottom.
        for (int swipe = 0; swipe < 4; ++swipe) {
            Drag(*this, glm::vec2(float(c.width) * 0.5f, float(c.height) * 0.7f),
                 glm::vec2(float(c.width) * 0.5f, float(c.height) * 0.2f));
            Step(1.0);  // the glide after the release
        }
        EXPECT_EQ(camera->mCameraFollow->LocalPosition(), camera->CameraLowest);
        const ScreenRect dragged = BoardOnScreen(Board());
        EXPECT_NEAR(dragged.mBottom, bottom, 2.0f);
        // The bottom of the board about as wide as its top was (the camera looks a little down, so
        // the foot of the view lies a little deeper than its head).
        const auto bounds = BoardCameraFit::BoardBounds(*Board());
        glm::vec3 sliceMax = bounds->second;
        sliceMax.y = bounds->first.y + 2.0f;
        const ScreenRect foot = ProjectBox(camera->MainView(), bounds->first, sliceMax);
        EXPECT_GE(foot.Width(), frameWidth * 0.85f);
        EXPECT_LE(foot.Width(), frameWidth + 4.0f);
        // And back down: the view stops at the board's top, where it rests.
        for (int swipe = 0; swipe < 4; ++swipe) {
            Drag(*this, glm::vec2(float(c.width) * 0.5f, float(c.height) * 0.2f),
                 glm::vec2(float(c.width) * 0.5f, float(c.height) * 0.7f));
            Step(1.0);
        }
        EXPECT_EQ(camera->mCameraFollow->LocalPosition(), camera->CameraHighest);
        EXPECT_NEAR(BoardOnScreen(Board()).mTop, top, 2.0f);
    }
    engine::Screen::SetSize(720, 1280);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CameraFrameTest,
    ::testing::Values(FrameCase{1, 720, 1280, Framing::Whole}, FrameCase{2, 720, 1280, Framing::Either},
                      FrameCase{3, 720, 1280, Framing::Either}, FrameCase{4, 720, 1280, Framing::Scrolls},
                      FrameCase{8, 720, 1280, Framing::Scrolls}, FrameCase{1, 1080, 2400, Framing::Whole},
                      FrameCase{8, 1080, 2400, Framing::Scrolls}, FrameCase{8, 480, 854, Framing::Scrolls}));

TEST_F(WorldGame, ABannerRaisesTheBoardsBottomEdge) {
    CameraMgr* camera = CameraMgr::Instance();
    ASSERT_TRUE(camera->FitBoard({-5, 0, -1}, {5, 10, 1}, 168.0f));
    Step(2.0);
    const ScreenRect image = ProjectBox(camera->MainView(), {-5, 0, -1}, {5, 10, 1});
    const float scale = std::min(720.0f / 750.0f, 1280.0f / 1334.0f);
    EXPECT_LE(image.mBottom, 1280.0f - (camera->mFrameBottomBand + 168.0f) * scale + 1.0f);
    EXPECT_GE(image.mTop, camera->mFrameTopBand * scale - 1.0f);
}

TEST_F(WorldGame, ResetPosReturnsToTheBoardsFrame) {
    Step(2.0);
    CameraMgr* camera = CameraMgr::Instance();
    const glm::vec3 framed = camera->mCameraFollow->LocalPosition();
    camera->ChangePos(framed + glm::vec3(3, 3, 0));
    camera->ResetPos();
    EXPECT_EQ(camera->mCameraFollow->LocalPosition(), framed);
}

}  // namespace
}  // namespace world_test
