#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace render_test {

// A real offscreen window with its GL renderer and an App to step. When no GL context can be made
// here, every test of the fixture is skipped with the reason.
class RenderScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    // A camera at -z looking at the origin (the board's plane), clearing to `background`.
    engine::Camera* MakeCamera(const glm::vec4& background = glm::vec4(0.2f, 0.3f, 0.5f, 1.0f));
    engine::MeshRenderer* MakeMesh(const char* name, int shape, const glm::vec3& position,
                                   const glm::vec3& scale, const glm::vec4& colour, int layer = 0);
    // Steps one frame (which renders) and reads the window back: RGB, top row first.
    void RenderFrame();
    glm::vec3 Pixel(int x, int y) const;  // 0..255 per channel
    // The window pixel of a world point through `camera`.
    glm::ivec2 PixelOf(const engine::Camera& camera, const glm::vec3& world) const;
    static float Brightness(const glm::vec3& rgb) { return (rgb.r + rgb.g + rgb.b) / 3.0f; }

    std::unique_ptr<engine::App> app;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::vector<unsigned char> pixels;
};

}  // namespace render_test
