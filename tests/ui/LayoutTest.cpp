/*
 * Checks the arithmetic of UI layout: how a window maps to a canvas in reference pixels, how
 * anchors, pivots and sizes give a rect, and how rects and Transforms keep in step. The canvas has
 * its origin at the bottom left with y up, while window pixels start at the top left with y down.
 * Local positions under the canvas are measured from its centre, and UI world units are 100
 * reference pixels. Tests set up nodes, call Layout and then read the results.
 */
#include <glm/gtc/epsilon.hpp>

#include "UiFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSpace.h"

using namespace engine;

namespace {

// Compares in reference pixels to a hundredth; the label tells which of several rects or table
// rows failed.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max, const char* what) {
    EXPECT_NEAR(r.mMin.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.mMin.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.mMax.x, max.x, 0.01f) << what;
    EXPECT_NEAR(r.mMax.y, max.y, 0.01f) << what;
}

// scale is window pixels to one canvas pixel, and canvas is the window's size divided by it.
struct SpaceCase {
    int width, height;
    float scale;
    glm::vec2 canvas;
};

class UiSpaceTest : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(UiSpaceTest, CanvasCoversTheWindowAtTheReferenceScale) {
    const SpaceCase& c = GetParam();
    UiSpace space(glm::vec2(float(c.width), float(c.height)));
    EXPECT_NEAR(space.Scale(), c.scale, 1e-4f);
    EXPECT_NEAR(space.CanvasSize().x, c.canvas.x, 0.05f);
    EXPECT_NEAR(space.CanvasSize().y, c.canvas.y, 0.05f);
    // Window top-left is the canvas's top-left; window bottom-right its bottom-right.
    glm::vec2 topLeft = space.WindowToCanvas({0.0f, 0.0f});
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    // The window's y = 0 is its top edge, which is the full canvas height because canvas y points
    // up.
    EXPECT_NEAR(topLeft.y, c.canvas.y, 0.05f);
    // An uneven point, so swapped axes or a missed flip in either direction would not cancel out
    // by symmetry.
    glm::vec2 back = space.CanvasToWindow(space.WindowToCanvas({123.0f, 456.0f}));
    EXPECT_NEAR(back.x, 123.0f, 1e-3f);
    EXPECT_NEAR(back.y, 456.0f, 1e-3f);
    // 100 reference pixels to a UI world unit, the canvas centre at the origin.
    glm::vec2 world = space.CanvasToWorld(space.CanvasSize() * 0.5f + glm::vec2(100.0f, -250.0f));
    // The point is 100 pixels right of the centre and 250 below it, which gives (1, -2.5).
    EXPECT_NEAR(world.x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.y, -2.5f, 1e-4f);
    glm::vec2 windowBack = space.WorldToWindow(space.WindowToWorld({10.0f, 20.0f}));
    EXPECT_NEAR(windowBack.x, 10.0f, 1e-3f);
    EXPECT_NEAR(windowBack.y, 20.0f, 1e-3f);
}

// The scale is the smaller of width / 750 and height / 1334, so the canvas is never smaller than
// the reference in either direction. At 720 x 1280 the height decides, 0.9595 against 0.96, and
// the canvas is 720 / 0.9595 = 750.375 wide. At 375 x 1334 the width decides, and the canvas grows
// to 2668 high.
INSTANTIATE_TEST_SUITE_P(Windows, UiSpaceTest,
                         ::testing::Values(SpaceCase{750, 1334, 1.0f, {750.0f, 1334.0f}},
                                           SpaceCase{720, 1280, 1280.0f / 1334.0f, {750.375f, 1334.0f}},
                                           SpaceCase{1500, 1334, 1.0f, {1500.0f, 1334.0f}},
                                           SpaceCase{375, 1334, 0.5f, {750.0f, 2668.0f}}));

// The expected corners are written as a fraction of the canvas plus an offset, so one row holds
// for every window size.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    // Expected canvas rect as fractions of the canvas plus reference pixels.
    glm::vec2 minFraction, minOffset, maxFraction, maxOffset;
};

// Owns its app and UI system directly and crosses each layout case with a window size. The
// destructor clears the scene while both members still exist, then puts back the global screen
// size that a test changed.
class LayoutTest : public ::testing::TestWithParam<std::tuple<LayoutCase, glm::ivec2>> {
protected:
    App app;
    UiSystem ui{app};
    ~LayoutTest() override {
        Scene::Active().Clear();
        Screen::SetSize(720, 1280);
    }
};

TEST_P(LayoutTest, AnchorsAndPivotsPlaceTheRect) {
    const auto& [c, window] = GetParam();
    // Has to precede the layout, since the canvas size follows from the window.
    Screen::SetSize(window.x, window.y);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* node = GameObject::Create("Node", canvas);
    auto* rt = node->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.position);
    rt->SetSizeDelta(c.size);
    ui.Layout();
    // 750 x 1334 for the first window. The second has scale 1620 / 1334, so its canvas is 1080 *
    // 1334 / 1620 = 889.33 wide.
    const glm::vec2 cs = UiSpace::Current().CanvasSize();
    ExpectRect(rt->CanvasRect(), c.minFraction * cs + c.minOffset, c.maxFraction * cs + c.maxOffset, c.name);
    // The pivot's place is written to the Transform, in the canvas's reference pixels from its centre.
    const glm::vec2 pivotPoint = rt->CanvasRect().mMin + rt->CanvasRect().Size() * c.pivot - cs * 0.5f;
    // For the top-left case on the first window the pivot lies at (20, 1304), which from the
    // centre (375, 667) is (-355, 637).
    EXPECT_NEAR(node->transform().LocalPosition().x, pivotPoint.x, 0.01f) << c.name;
    EXPECT_NEAR(node->transform().LocalPosition().y, pivotPoint.y, 0.01f) << c.name;
}

// The size adds to the span between the anchors, so a negative one insets. In the stretched row on
// a 750 wide canvas the width is 750 - 30 = 720 and the pivot is at 375 + 5 = 380, so the rect
// runs from 20 to 740, which is 10 short of the right edge.
const LayoutCase kLayoutCases[] = {
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {0, 1}, {20, -80}, {0, 1}, {120, -30}},
    {"centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, 0},
     {200, 100},
     {0.5f, 0.5f},
     {-90, -50},
     {0.5f, 0.5f},
     {110, 50}},
    {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 420}, {0, 0}, {0, 0}, {1, 0}, {0, 420}},
    {"right edge",
     {1, 0.5f},
     {1, 0.5f},
     {1, 0.5f},
     {-16, 0},
     {80, 80},
     {1, 0.5f},
     {-96, -40},
     {1, 0.5f},
     {-16, 40}},
    {"stretched with insets",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {5, -10},
     {-30, -60},
     {0, 0},
     {20, 20},
     {1, 1},
     {-10, -40}},
};

// Two windows of different shape, so an offset wrongly tied to the canvas size passes in one at
// most.
INSTANTIATE_TEST_SUITE_P(TwoWindows, LayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kLayoutCases),
                                            ::testing::Values(glm::ivec2(750, 1334),
                                                              glm::ivec2(1080, 1620))));

class LayoutTreeTest : public UiFixture {};

TEST_F(LayoutTreeTest, ChildrenFollowTheParentsRectAndScale) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeNode("Panel", canvas, {0, 0}, {400, 200});
    GameObject* child = GameObject::Create("Fill", panel);
    child->AddComponent<RectTransform>()->Stretch({10, 10}, {10, 10});
    // The scale is set on the Transform, not on the rect, so layout has to read it and pass it
    // down to the child.
    panel->transform().SetLocalScale(glm::vec3(0.5f));
    ui.Layout();
    // Panel centred, 400x200 scaled by half about its pivot; the child inset by 10 (5 after scale).
    ExpectRect(panel->GetComponent<RectTransform>()->CanvasRect(), {375 - 100, 667 - 50},
               {375 + 100, 667 + 50}, "panel");
    // Inside the unscaled panel the child is 400 - 20 = 380 by 180; halved, it reaches 95 and 45
    // from the centre.
    ExpectRect(child->GetComponent<RectTransform>()->CanvasRect(), {375 - 95, 667 - 45}, {375 + 95, 667 + 45},
               "child");
}

TEST_F(LayoutTreeTest, AMovedTransformIsReadBackAsTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas("Canvas");
    // Anchor and pivot both sit at the bottom-left corner, so the anchored position counts from
    // there while the local position counts from the centre.
    GameObject* panel = MakeNode("Panel", canvas, {0, 0}, {100, 100}, {0, 0}, {0, 0});
    ui.Layout();
    EXPECT_FLOAT_EQ(panel->transform().LocalPosition().x, -375.0f);
    // A move tween writes the Transform; the rect follows it.
    panel->transform().SetLocalPosition({-375.0f + 40.0f, -667.0f + 25.0f, 0.0f});
    ui.Layout();
    auto* rt = panel->GetComponent<RectTransform>();
    // The layout turns the Transform's change into an anchored position; without that it would
    // write the old place back and undo the tween.
    EXPECT_NEAR(rt->AnchoredPosition().x, 40.0f, 1e-3f);
    EXPECT_NEAR(rt->AnchoredPosition().y, 25.0f, 1e-3f);
    ExpectRect(rt->CanvasRect(), {40, 25}, {140, 125}, "moved");
    // And setting the anchored position wins over the Transform again.
    rt->SetAnchoredPosition({0, 0});
    ui.Layout();
    ExpectRect(rt->CanvasRect(), {0, 0}, {100, 100}, "reset");
}

TEST_F(LayoutTreeTest, TheRootCanvasMapsReferencePixelsToUiWorldUnits) {
    GameObject* canvas = MakeCanvas("Canvas");
    // Anchored to the top-right corner with a centred pivot, so the icon's pivot is exactly that
    // corner and the model, at its parent's origin, shares it.
    GameObject* icon = MakeNode("Icon", canvas, {0, 0}, {10, 10}, {1, 1}, {0.5f, 0.5f});
    GameObject* model = GameObject::Create("Model", icon);
    model->SetLayer(UiSpace::kUiLayer);
    model->AddComponent<MeshRenderer>();
    GameObject* plain = GameObject::Create("Pivot", icon);  // no mesh: nothing for the renderer
    plain->SetLayer(UiSpace::kUiLayer);
    ui.Layout();
    // The top-right corner of a 750 x 1334 canvas is (3.75, 6.67) in UI world units.
    glm::vec3 p = model->transform().Position();
    // From the centre the corner is (375, 667) pixels away, and a hundredth of that is the world
    // position.
    EXPECT_NEAR(p.x, 3.75f, 1e-4f);
    EXPECT_NEAR(p.y, 6.67f, 1e-4f);
    glm::vec2 viaSpace = UiSpace::Current().CanvasToWorld({750.0f, 1334.0f});
    EXPECT_NEAR(viaSpace.x, p.x, 1e-4f);
    EXPECT_NEAR(viaSpace.y, p.y, 1e-4f);
    // The UI-layer model is listed with its canvas for the renderer.
    const UiDrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.mCanvases.size(), 1u);
    // Both children are on the UI layer, so a count of one also shows that the node without a mesh
    // is left out.
    ASSERT_EQ(list.mCanvases[0].mMeshes.size(), 1u);
    EXPECT_EQ(list.mCanvases[0].mMeshes[0], model);
    model->SetActive(false);
    // The canvas entry itself stays when its only model is switched off; just the mesh list
    // empties.
    EXPECT_TRUE(ui.BuildDrawList().mCanvases[0].mMeshes.empty());
}

}  // namespace
