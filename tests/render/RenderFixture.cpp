/*
 * Opens a window with a GL renderer, steps the app one frame at a time and keeps the last frame's
 * pixels for a test to sample. SetUp builds app, window and renderer in that order. A test then
 * places a camera and meshes in the active scene, calls RenderFrame to fill pixels, finds the spot
 * of a world point with PixelOf and reads it with Pixel. Sampling before the first RenderFrame
 * would read an empty buffer.
 */
#include "RenderFixture.h"

#include <epoxy/gl.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace render_test {

void RenderScene::SetUp() {
    app = std::make_unique<engine::App>();
    window = std::make_unique<engine::Window>();
    engine::WindowOptions options;
    options.mWidth = kWidth;
    options.mHeight = kHeight;
    if (!window->Open(options)) {
        // GTEST_SKIP returns from SetUp and the test body is not run, but gtest still calls
        // TearDown, where resetting an empty pointer does nothing.
        window.reset();
        GTEST_SKIP()
            << "no OpenGL 3.3 context can be made here (SDL_VIDEODRIVER=offscreen or a display needed)";
    }
    renderer = std::make_unique<engine::GlRenderer>(*app);
    if (!renderer->Init(window->DrawableWidth(), window->DrawableHeight())) {
        renderer.reset();
        window.reset();
        GTEST_SKIP() << "the GL context lacks what the renderer needs";
    }
}

void RenderScene::TearDown() {
    // Scene objects go first, while the renderer still exists. The renderer goes before the
    // window, because freeing GL objects needs the window's context.
    engine::Scene::Active().Clear();
    renderer.reset();
    window.reset();
    app.reset();
}

engine::Camera* RenderScene::MakeCamera(const glm::vec4& background) {
    auto* object = engine::GameObject::Create("Camera");
    object->transform().SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->mFieldOfView = 60.0f;
    camera->SetBackgroundColor(background);
    return camera;
}

engine::MeshRenderer* RenderScene::MakeMesh(const char* name, int shape, const glm::vec3& position,
                                            const glm::vec3& scale, const glm::vec4& colour, int layer) {
    auto* object = engine::GameObject::Create(name);
    object->SetLayer(layer);
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(scale);
    auto* mesh = object->AddComponent<engine::MeshRenderer>();
    mesh->mShape = engine::MeshShape(shape);
    mesh->mColor = colour;
    return mesh;
}

void RenderScene::RenderFrame() {
    app->Step(1.0f / 60.0f);
    const int w = window->DrawableWidth(), h = window->DrawableHeight();
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The frame is read from the back buffer before Swap, since a swap leaves that buffer's
    // content undefined.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    pixels.assign(size_t(w) * size_t(h) * 3, 0);
    // GL delivers the bottom row first, so rows are flipped: at height 320, row 0 here comes from
    // row 319 there. Alpha is dropped, turning 4 bytes a pixel into 3.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                pixels[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)] =
                    rgba[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4 + size_t(c)];
    window->Swap();
}

glm::vec3 RenderScene::Pixel(int x, int y) const {
    const int w = window->DrawableWidth();
    // There is no range check, so x and y must lie inside the window. At width 180, pixel (5, 5)
    // starts at (5 * 180 + 5) * 3 = 2715.
    const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3;
    return {float(pixels[i]), float(pixels[i + 1]), float(pixels[i + 2])};
}

glm::ivec2 RenderScene::PixelOf(const engine::Camera& camera, const glm::vec3& world) const {
    const glm::vec2 p =
        camera.WorldToScreenPoint(world, glm::vec2(engine::Screen::Width(), engine::Screen::Height()));
    // Fractions are cut off, and a point out of view can give coordinates outside the window.
    return {int(p.x), int(p.y)};
}

}  // namespace render_test
