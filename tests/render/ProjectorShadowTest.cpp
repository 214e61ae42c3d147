// The game's projected shadow drawn by the renderer, read back from an offscreen window.
#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/ShadowProjector.h"
#include "framework/debug/RenderVis.h"
#include "world/ProjectorShadow.h"

namespace render_test {
namespace {

constexpr int kSphere = int(engine::MeshShape::Sphere);
constexpr int kBox = int(engine::MeshShape::Box);

// A lit board, a ball in front of it (under a caster root, marked by RenderVis when asked) and the
// game's projector looking along +z at both, seen from the side so the shaded spot is not hidden
// behind the ball.
class ProjectorShadowScene : public RenderScene {
public:
    // With commandList the shadow is drawn from the RenderVis-marked renderers under the root,
    // otherwise from the renderers on the caster layers. Passing marked as false leaves the ball
    // under the root but without its mark.
    void Build(bool useShadow, bool commandList, bool marked = true) {
        camera = MakeCamera(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        // MakeCamera puts the camera on the line through ball and shadow. The move has to come
        // before LookAt, which turns the camera from where it stands.
        camera->gameObject()->transform().SetPosition({6, 0, -10});
        camera->gameObject()->transform().LookAt({0, 0, 1});
        MakeMesh("Board", kBox, {0, 0, 1}, {8, 12, 0.2f}, glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
        engine::GameObject* root = engine::GameObject::Create("Casters");
        engine::MeshRenderer* ball =
            MakeMesh("Ball", kSphere, {0, 0, -3}, glm::vec3(1.5f), glm::vec4(0.2f, 0.2f, 0.9f, 1.0f), 7);
        ball->mReceiveShadow = false;
        ball->gameObject()->SetParent(root);
        if (marked) ball->gameObject()->AddComponent<Kestrel::RenderVis>();

        engine::GameObject* object = engine::GameObject::Create("ProjectorShadow");
        object->transform().SetPosition({0, 0, -5});
        engine::ShadowProjector* engineSide = object->AddComponent<engine::ShadowProjector>();
        engineSide->mStrength = 0.8f;
        shadow = object->AddComponent<Kestrel::ProjectorShadow>();
        shadow->ProjectorSize = 8.0f;
        shadow->mRenderTexSize = 512;
        shadow->UseCommandBuf = commandList;
        shadow->mRenderTarget = &root->transform();
        shadow->UseShadow = useShadow;
    }
    // Brightness of the board right behind the ball, and of a far corner of it.
    std::pair<float, float> BehindAndOpen() {
        // Each call renders a fresh frame, so a flag changed between two calls shows in the second
        // pair.
        RenderFrame();
        // The board is 0.2 thick around z 1, so its near face lies at z 0.9 and 0.89 is just in
        // front of it. The open point is inside the board's edges at x 4 and y 6 but far from the
        // projector's axis.
        const glm::ivec2 behind = PixelOf(*camera, {0.0f, 0.0f, 0.89f});
        const glm::ivec2 open = PixelOf(*camera, {-3.0f, 4.5f, 0.89f});
        return {Brightness(Pixel(behind.x, behind.y)), Brightness(Pixel(open.x, open.y))};
    }

    engine::Camera* camera = nullptr;
    Kestrel::ProjectorShadow* shadow = nullptr;
};

struct ShadowCase {
    const char* name;
    bool commandList;
};

void PrintTo(const ShadowCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class ProjectorShadowCasters : public ProjectorShadowScene,
                               public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ProjectorShadowCasters, ACasterAboveTheBoardDarkensItOnlyWithUseShadow) {
    Build(true, GetParam().commandList);
    const auto [shaded, open] = BehindAndOpen();
    // Measured against the open corner of the same frame, so overall lighting does not matter:
    // with the corner at 200, the spot must be below 140.
    EXPECT_LT(shaded, open * 0.7f) << "the ball's shadow on the board";

    shadow->UseShadow = false;
    const auto [unshaded, openAfter] = BehindAndOpen();
    // The two points need not match exactly; up to 25 of 255 levels apart counts as unshadowed.
    EXPECT_NEAR(unshaded, openAfter, 25.0f) << "no shadow with UseShadow off";
    EXPECT_GT(unshaded, shaded * 1.3f);
}

INSTANTIATE_TEST_SUITE_P(Casters, ProjectorShadowCasters,
                         ::testing::Values(ShadowCase{"marked renderers under the root", true},
                                           ShadowCase{"renderers on the caster layers", false}),
                         [](const auto& param) {
                             // This becomes part of the test's name, where gtest allows no spaces,
                             // so ShadowCase::name cannot be used.
                             return param.param.commandList ? "CommandList" : "Layers";
                         });

TEST_F(ProjectorShadowScene, AnUnmarkedRendererCastsNoShadowThroughTheCommandList) {
    // The ball is still under the root and on layer 7; only the mark is missing, and that alone
    // must keep it out of the command list.
    Build(true, true, false);
    const auto [shaded, open] = BehindAndOpen();
    EXPECT_NEAR(shaded, open, 25.0f);
}

TEST_F(ProjectorShadowScene, TheGovernorsQualityFlagLeavesTheProjectedShadowAlone) {
    Build(true, false);
    engine::RenderQuality::SetShadows(false);
    const auto [shaded, open] = BehindAndOpen();
    // The flag is static, so it is switched back before the check and later tests start with
    // shadows on.
    engine::RenderQuality::SetShadows(true);
    EXPECT_LT(shaded, open * 0.7f);
}

TEST_F(ProjectorShadowScene, ANewSizeReachesTheEngineProjector) {
    Build(true, false);
    // This first frame runs with size 8, so the 12 must reach a projector that is already in use,
    // not just one being set up.
    RenderFrame();
    shadow->ProjectorSize = 12.0f;
    RenderFrame();
    EXPECT_FLOAT_EQ(shadow->mProjector->mSize, 12.0f);
    EXPECT_EQ(shadow->mProjector->mTextureSize, 512);
}

}  // namespace
}  // namespace render_test
