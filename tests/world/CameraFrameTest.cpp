#include "WorldGame.h"

#include "economy/factory/FactoryDataMgr.h"
#include "engine/core/Screen.h"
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

struct FrameCase {
    int layoutLevel;
    int width, height;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << "layout " << c.layoutLevel << " on " << c.width << "x" << c.height;
}

class CameraFrameTest : public WorldGame, public ::testing::WithParamInterface<FrameCase> {};

// Between the top band (cash and income) and the bottom band (the actions) of the reference
// screen, scaled the way the windows scale: the board touches one pair of edges and stays inside.
TEST_P(CameraFrameTest, TheBoardFitsBetweenTheBands) {
    const FrameCase c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    SetLayoutLevel(c.layoutLevel);
    Step(2.0);  // the glide
    const auto bounds = BoardCameraFit::BoardBounds(*Board());
    ASSERT_TRUE(bounds.has_value());
    const float scale = std::min(float(c.width) / 750.0f, float(c.height) / 1334.0f);
    const float top = 240.0f * scale;
    // The bottom band rises by the banner's room while a banner shows.
    const float banner = FactoryDataMgr::Instance()->mBannerHeight();
    const float bottom = float(c.height) - (420.0f + banner) * scale;
    const ScreenRect image = BoardOnScreen(Board());
    EXPECT_GE(image.mTop, top - 1.0f);
    EXPECT_LE(image.mBottom, bottom + 1.0f);
    EXPECT_GE(image.mLeft, -1.0f);
    EXPECT_LE(image.mRight, float(c.width) + 1.0f);
    const bool fillsHeight = std::abs(image.mTop - top) < 2.0f && std::abs(image.mBottom - bottom) < 2.0f;
    const bool fillsWidth = image.Width() > float(c.width) - 2.0f * 12.0f * scale - 2.0f;
    EXPECT_TRUE(fillsHeight || fillsWidth)
        << "image " << image.mLeft << "," << image.mTop << " .. " << image.mRight << "," << image.mBottom;
    EXPECT_NEAR((image.mLeft + image.mRight) * 0.5f, float(c.width) * 0.5f, 2.0f) << "centred across";
    engine::Screen::SetSize(720, 1280);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CameraFrameTest,
                         ::testing::Values(FrameCase{1, 720, 1280}, FrameCase{8, 720, 1280},
                                           FrameCase{1, 1080, 2400}, FrameCase{8, 1080, 2400}));

TEST_F(WorldGame, ABannerRaisesTheBoardsBottomEdge) {
    CameraMgr* camera = CameraMgr::Instance();
    ASSERT_TRUE(camera->FitBoard({-5, 0, -1}, {5, 10, 1}, 168.0f));
    Step(2.0);
    const ScreenRect image = ProjectBox(camera->MainView(), {-5, 0, -1}, {5, 10, 1});
    const float scale = std::min(720.0f / 750.0f, 1280.0f / 1334.0f);
    EXPECT_LE(image.mBottom, 1280.0f - (420.0f + 168.0f) * scale + 1.0f);
    EXPECT_GE(image.mTop, 240.0f * scale - 1.0f);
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
