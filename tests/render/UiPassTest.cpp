// The UI pass: quads of the UI layer's draw list in window pixels over the scene, and a canvas's
// UI-layer meshes through the UI camera.
#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/UiDrawSource.h"
#include "engine/ui/UiDrawList.h"

namespace render_test {
namespace {

// Each test fills `list` first and calls RenderFrame afterwards; the renderer reaches the list
// through the source registered in SetUp.
class UiPass : public RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        // A skip raised in RenderScene::SetUp returns only from that function, so without this
        // check the camera would still be made for a skipped test.
        if (IsSkipped()) return;
        // The lambda hands out a pointer to a fixture member, so TearDown has to unregister it
        // before the fixture is destroyed.
        engine::SetUiDrawListSource([this] { return &list; });
        camera = MakeCamera(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        camera->mCullingMask = ~(1 << 5);  // as the game's main camera: the UI layer is the UI camera's
    }
    void TearDown() override {
        engine::SetUiDrawListSource(nullptr);
        RenderScene::TearDown();
    }
    engine::UiDrawList list;
    engine::Camera* camera = nullptr;
};

TEST_F(UiPass, QuadsLandWherePixelsSayInTheirColourAndAlpha) {
    engine::UiCanvasDraw canvas;
    engine::UiQuad red;
    red.mMin = {10, 20};
    red.mMax = {60, 50};
    red.mColor = {1, 0, 0, 1};
    engine::UiQuad halfGreen;
    halfGreen.mMin = {100, 200};
    halfGreen.mMax = {150, 250};
    halfGreen.mColor = {0, 1, 0, 0.5f};
    canvas.mQuads = {red, halfGreen};
    list.mCanvases.push_back(canvas);
    RenderFrame();
    // (30, 30) lies inside the red quad's 10..60 by 20..50 pixels.
    const glm::vec3 inRed = Pixel(30, 30);
    EXPECT_GT(inRed.r, 240.0f);
    EXPECT_LT(inRed.g, 10.0f);
    const glm::vec3 inGreen = Pixel(120, 220);
    // Half alpha over the black clear colour gives 0.5 * 255, about 128.
    EXPECT_NEAR(inGreen.g, 128.0f, 12.0f) << "half over black";
    EXPECT_LT(Brightness(Pixel(80, 100)), 5.0f) << "outside every quad";
}

TEST_F(UiPass, CoverageTexturesTintWithTheQuadColourAndClipsCut) {
    engine::TextureData mask;
    mask.mWidth = 2;
    mask.mHeight = 1;
    mask.mChannels = 1;
    mask.mPixels = {255, 0};  // left half covered, right half empty
    // Without filtering the two texels meet at a hard edge. The quad spans x 20..120, so the edge
    // is at 70: x 40 reads 255 and x 100 reads 0.
    mask.mLinearFilter = false;
    engine::UiCanvasDraw canvas;
    engine::UiQuad glyph;
    glyph.mMin = {20, 100};
    glyph.mMax = {120, 140};
    glyph.mColor = {0.2f, 0.4f, 1.0f, 1.0f};
    glyph.mTexture = &mask;
    engine::UiQuad clipped;
    clipped.mMin = {0, 200};
    clipped.mMax = {180, 260};
    clipped.mColor = {1, 1, 1, 1};
    canvas.mQuads = {glyph, clipped};
    engine::UiClip none;
    engine::UiClip leftHalf;
    leftHalf.mEnabled = true;
    leftHalf.mMin = {0, 0};
    leftHalf.mMax = {90, 320};
    // Clips pair with quads by index. The second quad spans x 0..180 and is cut at 90, so 45 stays
    // lit and 135 goes dark.
    canvas.mQuadClips = {none, leftHalf};
    list.mCanvases.push_back(canvas);
    RenderFrame();
    const glm::vec3 covered = Pixel(40, 120);
    EXPECT_GT(covered.b, 240.0f);
    // The texture only scales coverage, so the quad's own red comes through: 0.2 * 255 = 51.
    EXPECT_NEAR(covered.r, 51.0f, 8.0f);
    EXPECT_LT(Brightness(Pixel(100, 120)), 5.0f) << "the uncovered half shows nothing";
    EXPECT_GT(Brightness(Pixel(45, 230)), 240.0f) << "inside the clip";
    EXPECT_LT(Brightness(Pixel(135, 230)), 5.0f) << "cut by the clip";
}

TEST_F(UiPass, ACanvasMeshIsDrawnThroughTheUiCameraOverTheQuads) {
    engine::UiCanvasDraw canvas;
    engine::UiQuad panel;
    panel.mMin = {0, 0};
    panel.mMax = {float(kWidth), float(kHeight)};
    panel.mColor = {0.1f, 0.1f, 0.1f, 1.0f};
    canvas.mQuads = {panel};
    // A ball two units across at the centre of the UI camera's 7.5 x 13.34 units.
    engine::MeshRenderer* ball = MakeMesh("DisplayBall", int(engine::MeshShape::Sphere), {0, 0, 0},
                                          glm::vec3(2.0f), glm::vec4(1.0f, 0.9f, 0.1f, 1.0f), 5);
    // The ball is made with 5, the bit that SetUp clears from the main camera's mask, so it
    // reaches the picture only through the canvas.
    canvas.mMeshes = {ball->gameObject()};
    list.mCanvases.push_back(canvas);
    RenderFrame();
    const glm::vec3 centre = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 150.0f);
    // The panel is grey, with equal red and blue, so a gap of 80 can only come from the ball.
    EXPECT_GT(centre.r, centre.b + 80.0f) << "the yellow ball over the dark panel";
    EXPECT_LT(Brightness(Pixel(5, 5)), 40.0f) << "the panel around it";
    EXPECT_EQ(engine::RenderStats::Last().mSceneDrawCalls, 0) << "the main camera leaves the UI layer out";
}

}  // namespace
}  // namespace render_test
