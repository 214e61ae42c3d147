// The scene as the renderer draws it, read back from an offscreen window.
#include <cmath>

#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/ShadowProjector.h"

namespace render_test {
namespace {

// MakeMesh takes the shape as an int and casts it back to MeshShape.
constexpr int kSphere = int(engine::MeshShape::Sphere);
constexpr int kBox = int(engine::MeshShape::Box);

TEST_F(RenderScene, ClearsToTheCameraColourWhereNothingIsDrawn) {
    MakeCamera(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    RenderFrame();
    // Full red should read 255, 0, 0; the limits leave about 15 levels of slack per channel.
    const glm::vec3 p = Pixel(5, 5);
    EXPECT_GT(p.r, 240.0f);
    EXPECT_LT(p.g, 15.0f);
    EXPECT_LT(p.b, 15.0f);
}

TEST_F(RenderScene, TheBoardAndABallInFrontOfItAreVisibleInTheirColours) {
    engine::Camera* camera = MakeCamera(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    MakeMesh("Board", kBox, {0, 0, 1}, {6, 9, 0.2f}, glm::vec4(0.1f, 0.8f, 0.1f, 1.0f));
    MakeMesh("Ball", kSphere, {0, 1.5f, 0}, glm::vec3(1.0f), glm::vec4(0.9f, 0.1f, 0.1f, 1.0f), 7);
    RenderFrame();
    const glm::ivec2 ball = PixelOf(*camera, {0, 1.5f, 0});
    // This point is on the 6 by 9 board but well clear of the ball, which sits at y 1.5.
    const glm::ivec2 board = PixelOf(*camera, {2, -2, 0.9f});
    const glm::vec3 b = Pixel(ball.x, ball.y);
    // Two channels of one pixel are compared instead of testing for a fixed value, because
    // lighting changes how bright a colour comes out.
    EXPECT_GT(b.r, b.g + 60.0f) << "the ball's red at its centre";
    const glm::vec3 g = Pixel(board.x, board.y);
    EXPECT_GT(g.g, g.r + 60.0f) << "the board's green beside the ball";
    // Taking 60 degrees as the vertical angle, the view at the board's near face, 10.9 units away,
    // reaches about 6.3 up and 3.5 across. The board ends at 4.5 and 3, so the corner shows
    // background.
    const glm::vec3 corner = Pixel(1, 1);
    EXPECT_LT(Brightness(corner), 10.0f) << "the background outside the board";
}

// The camera looks along +z, where +x is on the right only in a left-handed view; the right-handed
// one common in GL would mirror the picture. The check on p.x covers the projection and the pixel
// checks cover the drawing, so a mirror in both cannot cancel out.
TEST_F(RenderScene, RightInTheWorldIsRightOnTheScreen) {
    engine::Camera* camera = MakeCamera(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    MakeMesh("Right", kSphere, {2, 0, 0}, glm::vec3(1.0f), glm::vec4(1.0f), 0);
    RenderFrame();
    const glm::ivec2 p = PixelOf(*camera, {2, 0, 0});
    EXPECT_GT(p.x, kWidth / 2);
    EXPECT_GT(Brightness(Pixel(p.x, p.y)), 60.0f);
    // The same column counted from the other edge: if p.x is 145, this looks at 34.
    EXPECT_LT(Brightness(Pixel(kWidth - 1 - p.x, p.y)), 10.0f) << "nothing mirrored on the left";
}

class ShadowScene : public RenderScene {
public:
    // Lines everything up along z: projector at -5, caster at -3, board at 1. MakeCamera's place
    // at z -10 is on that line too, with the caster hiding its own shadow, so a test has to move
    // the camera before it samples.
    void Build(bool shadowOn) {
        camera = MakeCamera(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        MakeMesh("Board", kBox, {0, 0, 1}, {8, 12, 0.2f}, glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
        caster =
            MakeMesh("Caster", kSphere, {0, 0, -3}, glm::vec3(1.5f), glm::vec4(0.2f, 0.2f, 0.9f, 1.0f), 7);
        caster->mReceiveShadow = false;
        auto* object = engine::GameObject::Create("Projector");
        object->transform().SetPosition({0, 0, -5});
        // Straight along +z: the silhouette lands on the board right behind the caster.
        projector = object->AddComponent<engine::ShadowProjector>();
        projector->mSize = 8.0f;
        projector->mTextureSize = 512;
        projector->mStrength = 0.8f;
        projector->mShadowEnabled = shadowOn;
    }
    // Null until Build runs. The objects belong to the scene, which TearDown clears, so these
    // pointers are good only during the test.
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* caster = nullptr;
    engine::ShadowProjector* projector = nullptr;
};

TEST_F(ShadowScene, ACasterDarkensTheBoardBehindItOnlyWithTheShadowOn) {
    // Seen from the side the caster sits left of the point of the board it shades.
    Build(true);
    camera->gameObject()->transform().SetPosition({6, 0, -10});
    camera->gameObject()->transform().LookAt({0, 0, 1});
    RenderFrame();
    // The board right behind the caster (along +z), and a far corner of it.
    const glm::ivec2 behind = PixelOf(*camera, {0.0f, 0.0f, 0.89f});
    const glm::ivec2 far = PixelOf(*camera, {-3.0f, 4.5f, 0.89f});
    // Sampled now, because the next RenderFrame overwrites pixels.
    const float shaded = Brightness(Pixel(behind.x, behind.y));
    const float open = Brightness(Pixel(far.x, far.y));
    EXPECT_LT(shaded, open * 0.7f) << "the shadow behind the caster";

    // Only the flag changes between the two frames, so the same pixel growing brighter proves that
    // the projector darkened it, not the light's angle or the caster standing in the way. From a
    // shaded 100 it has to rise above 130.
    projector->mShadowEnabled = false;
    RenderFrame();
    const float unshaded = Brightness(Pixel(behind.x, behind.y));
    EXPECT_GT(unshaded, shaded * 1.3f) << "no shadow with the projector off";
}

}  // namespace
}  // namespace render_test
