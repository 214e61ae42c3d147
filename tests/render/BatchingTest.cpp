// Instancing: the number of draw calls follows the kinds of objects, not their number.
#include "RenderFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"

namespace render_test {
namespace {

int SceneDrawsWith(RenderScene& scene, int balls) {
    for (int i = 0; i < balls; ++i) {
        auto* ball = scene.MakeMesh("Ball", int(engine::MeshShape::Sphere),
                                    {-2.0f + float(i % 10) * 0.4f, -3.0f + float(i / 10) * 0.5f, 0},
                                    glm::vec3(0.3f), glm::vec4(1.0f, 0.2f, 0.2f, 1.0f), 7);
        ball->mTexture = i % 2 ? "" : "no/such/picture";  // two looks: plain, and a (missing) texture
    }
    scene.RenderFrame();
    return engine::RenderStats::Last().mSceneDrawCalls;
}

TEST_F(RenderScene, DrawCallsStayFlatFromTenToAHundredBalls) {
    MakeCamera();
    MakeMesh("Board", int(engine::MeshShape::Box), {0, 0, 1}, {6, 9, 0.2f},
             glm::vec4(0.5f, 0.4f, 0.3f, 1.0f));
    MakeMesh("Peg", int(engine::MeshShape::Cylinder), {1, 1, 0}, glm::vec3(0.2f), glm::vec4(1.0f));
    const int ten = SceneDrawsWith(*this, 10);
    const int hundred = SceneDrawsWith(*this, 90);
    EXPECT_EQ(ten, hundred);
    EXPECT_LE(hundred, 4) << "board, peg and one batch per ball look";
}

}  // namespace
}  // namespace render_test
