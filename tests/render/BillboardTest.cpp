// Scene texts, particles and the render scale, read back from the window.
#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/TextMesh.h"

namespace render_test {
namespace {

// The share of pixels in a box around (cx, cy) brighter than `threshold`.
float LitShare(const RenderScene& scene, int cx, int cy, int half, float threshold) {
    // The box has 2 * half + 1 pixels a side: half 12 gives 625 pixels, so a share of 0.08 means
    // more than 50 lit ones.
    int lit = 0, all = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            // Pixel does not check its arguments, so points outside the window are skipped. They
            // are left out of the total too, which keeps the share right for a box cut by the
            // edge.
            if (x < 0 || y < 0 || x >= RenderScene::kWidth || y >= RenderScene::kHeight) continue;
            ++all;
            if (RenderScene::Brightness(scene.Pixel(x, y)) > threshold) ++lit;
        }
    // A box wholly outside the window counts no pixels and gives 0 instead of dividing by zero.
    return all ? float(lit) / float(all) : 0.0f;
}

TEST_F(RenderScene, AnEarnTextIsDrawnWithItsOutlineOverTheBoard) {
    // A grey of 0.3 is about 77 of 255, between the two limits used below: it is too dark to pass
    // for a glyph (above 150) and too bright to pass for outline (below 40).
    engine::Camera* camera = MakeCamera(glm::vec4(0.3f, 0.3f, 0.3f, 1.0f));
    auto* object = engine::GameObject::Create("Earn");
    auto* text = object->AddComponent<engine::TextMesh>();
    text->mText = "+88.8K";
    text->mColor = {1.0f, 0.9f, 0.5f, 1.0f};
    text->mFontSize = 1.5f;
    RenderFrame();
    const glm::ivec2 at = PixelOf(*camera, {0, 0, 0});
    EXPECT_GT(LitShare(*this, at.x, at.y, 12, 150.0f), 0.08f) << "the glyphs";
    int dark = 0;
    for (int x = at.x - 30; x <= at.x + 30; ++x)
        if (Brightness(Pixel(x, at.y)) < 40.0f) ++dark;
    EXPECT_GT(dark, 3) << "the outline, darker than the grey behind";
    text->mText.clear();
    RenderFrame();
    EXPECT_EQ(LitShare(*this, at.x, at.y, 12, 150.0f), 0.0f) << "an empty text draws nothing";
}

TEST_F(RenderScene, AParticleEffectShowsWhilePlayingOnly) {
    engine::Camera* camera = MakeCamera(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    auto* object = engine::GameObject::Create("Burst");
    auto* effect = object->AddComponent<engine::ParticleEffect>();
    effect->mDuration = 2.0f;
    effect->mSpeed = 1.0f;
    // Without gravity the burst stays around the origin, where the box is. The 2 second duration
    // far outlasts the frames of 1/60 second, so only Stop can end the effect here.
    effect->mGravity = 0.0f;
    effect->mSize = 0.6f;
    effect->mCount = 40;
    const glm::ivec2 at = PixelOf(*camera, {0, 0, 0});
    RenderFrame();
    EXPECT_EQ(LitShare(*this, at.x, at.y, 25, 30.0f), 0.0f) << "not started";
    effect->Play();
    RenderFrame();
    EXPECT_GT(LitShare(*this, at.x, at.y, 25, 30.0f), 0.05f);
    effect->Stop();
    // One frame after Stop the particles already in the air must be gone as well, not merely no
    // longer emitted.
    RenderFrame();
    EXPECT_EQ(LitShare(*this, at.x, at.y, 25, 30.0f), 0.0f);
}

TEST_F(RenderScene, AtHalfTheRenderScaleTheSceneStillFillsTheWindow) {
    engine::Camera* camera = MakeCamera(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    MakeMesh("Ball", int(engine::MeshShape::Sphere), {1.5f, 2.5f, 0}, glm::vec3(1.0f), glm::vec4(1, 0, 0, 1));
    engine::RenderQuality::SetRenderScale(0.5f, 0.5f);
    RenderFrame();
    // The scale is a static setting that outlives the test, so it goes back to full size before
    // any check. The checks still see the half-scale frame, which RenderFrame has already copied
    // into pixels.
    engine::RenderQuality::SetRenderScale(1.0f, 1.0f);
    const glm::vec3 corner = Pixel(kWidth - 2, kHeight - 2);
    EXPECT_GT(corner.b, 240.0f) << "the far corner holds the scene's clear colour";
    const glm::ivec2 ball = PixelOf(*camera, {1.5f, 2.5f, 0});
    EXPECT_GT(Pixel(ball.x, ball.y).r, 120.0f) << "the ball where it belongs at full size";
}

}  // namespace
}  // namespace render_test
