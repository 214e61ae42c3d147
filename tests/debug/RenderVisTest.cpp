/*
 * Checks that a visibility component reports whether an enabled camera sees its object, by moving
 * a ball around a fixed camera and stepping one frame before each query.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "framework/debug/RenderVis.h"

using namespace Kestrel;

namespace {

class RenderVisTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* eye = engine::GameObject::Create("Eye");
        eye->transform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        // Drops layer 5 from the mask and keeps the others.
        camera->mCullingMask = ~(1 << 5);
        engine::GameObject* ball = engine::GameObject::Create("Ball");
        ball->AddComponent<engine::MeshRenderer>();
        vis = ball->AddComponent<RenderVis>();
    }
    bool VisibleAt(const glm::vec3& p, int layer = 0) {
        vis->gameObject()->transform().SetPosition(p);
        // The layer is written on each call, so the default of 0 undoes the layer 5 of an earlier
        // check.
        vis->gameObject()->SetLayer(layer);
        app.Step(1.0f / 60.0f);
        return vis->IsVisible();
    }

    engine::App app;
    engine::Camera* camera = nullptr;
    RenderVis* vis = nullptr;
};

TEST_F(RenderVisTest, VisibleOnlyWhereACameraSeesIt) {
    EXPECT_TRUE(VisibleAt({0, 0, 0}));
    EXPECT_TRUE(VisibleAt({3.8f, 0, 0})) << "its centre just outside the view, its body in";
    EXPECT_FALSE(VisibleAt({40, 0, 0})) << "far to the side";
    EXPECT_FALSE(VisibleAt({0, 0, -20})) << "behind the camera";
    EXPECT_FALSE(VisibleAt({0, 0, 0}, 5)) << "a layer the camera does not draw";
    // Comes last because the camera stays disabled from here on; the position tested is one that
    // was visible before.
    camera->SetEnabled(false);
    EXPECT_FALSE(VisibleAt({0, 0, 0})) << "no camera at all";
}

}  // namespace
