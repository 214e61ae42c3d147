// A UI template drawn by the real renderer into an offscreen window and read back.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// A canvas with four children. Bg is anchored to all corners with no size change, so it fills the
// window. The two texts hang from the top edge and do not take pointers. txtLabel is anchored to
// the button's corners with a size delta of -20, so inside the 420 by 140 button it is 400 by 120.
constexpr const char* kTemplate = R"({
  "name": "UIRoot", "layer": 5,
  "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
  "children": [
    {"name": "Bg", "layer": 5, "components": [
      {"type": "RectTransform", "fields": {"mAnchorMin": [0, 0], "mAnchorMax": [1, 1], "mSizeDelta": [0, 0]}},
      {"type": "Image", "fields": {"mColor": "#1E2A3A"}}]},
    {"name": "txtChinese", "layer": 5, "components": [
      {"type": "RectTransform", "fields": {"mAnchorMin": [0.5, 1], "mAnchorMax": [0.5, 1], "mPivot": [0.5, 1],
                                          "mAnchoredPosition": [0, -120], "mSizeDelta": [600, 90]}},
      {"type": "Text", "fields": {"mText": "每秒收入 1.25K", "mFontSize": 56, "mAlignment": "MiddleCenter",
                                  "mColor": "#FFFFFF", "mRaycastTarget": false}}]},
    {"name": "txtEnglish", "layer": 5, "components": [
      {"type": "RectTransform", "fields": {"mAnchorMin": [0.5, 1], "mAnchorMax": [0.5, 1], "mPivot": [0.5, 1],
                                          "mAnchoredPosition": [0, -260], "mSizeDelta": [600, 90]}},
      {"type": "Text", "fields": {"mText": "Income per second", "mFontSize": 56, "mAlignment": "MiddleCenter",
                                  "mColor": "#FFD24A", "mRaycastTarget": false}}]},
    {"name": "btnMerge", "layer": 5, "components": [
      {"type": "RectTransform", "fields": {"mAnchorMin": [0.5, 0], "mAnchorMax": [0.5, 0], "mPivot": [0.5, 0],
                                          "mAnchoredPosition": [0, 160], "mSizeDelta": [420, 140]}},
      {"type": "Image", "fields": {"mColor": "#2FA84F"}},
      {"type": "Button"}],
     "children": [
      {"name": "txtLabel", "layer": 5, "components": [
        {"type": "RectTransform", "fields": {"mAnchorMin": [0, 0], "mAnchorMax": [1, 1], "mSizeDelta": [-20, -20]}},
        {"type": "Text", "fields": {"mText": "合并 MERGE", "mBestFit": true, "mMinSize": 20, "mMaxSize": 64,
                                    "mAlignment": "MiddleCenter", "mColor": "#FFFFFF"}}]}]}
  ]
})";

// Needs a real OpenGL context, so SetUp skips the test where none can be made. RenderFrame fills
// pixels, which Pixel and DifferingPixels then read, so a frame must be rendered before either is
// called.
class UiRenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 375;
    static constexpr int kHeight = 667;

    void SetUp() override {
        window = std::make_unique<Window>();
        WindowOptions options;
        options.mWidth = kWidth;
        options.mHeight = kHeight;
        if (!window->Open(options)) {
            // TearDown also runs after a skip, so the pointers are left null, which its reset
            // calls accept.
            window.reset();
            GTEST_SKIP()
                << "no OpenGL 3.3 context can be made here (SDL_VIDEODRIVER=offscreen or a display needed)";
        }
        // The window comes first because the renderer needs its GL context.
        renderer = std::make_unique<GlRenderer>(app);
        if (!renderer->Init(window->DrawableWidth(), window->DrawableHeight())) {
            renderer.reset();
            window.reset();
            GTEST_SKIP() << "the GL context lacks what the renderer needs";
        }
        // Component types are registered here, before the test loads a template that names them.
        RegisterUiComponents();
    }
    void TearDown() override {
        // The order matters: the scene first, then the renderer while its GL context still exists,
        // then the window. The rest restores global state for later tests.
        Scene::Active().Clear();
        renderer.reset();
        window.reset();
        Input::Instance().Reset();
        Time::Reset();
        Screen::SetSize(720, 1280);
    }
    // One frame, read back before the swap: RGB, top row first.
    void RenderFrame() {
        app.Step(1.0f / 60.0f);
        const int w = window->DrawableWidth(), h = window->DrawableHeight();
        std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
        // Framebuffer 0 is the window's own. Its back buffer has undefined contents after a swap,
        // so the read cannot be moved below Swap.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        // Rows are packed without padding; an alignment of 8 would pad the 1500 bytes of a 375
        // pixel row to 1504.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        pixels.assign(size_t(w) * size_t(h) * 3, 0);
        // GL returns the bottom row first, so the rows are flipped and alpha is dropped: at a
        // height of 667, row 0 is taken from row 666.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    pixels[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)] =
                        rgba[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4 + size_t(c)];
        // WriteScreenshot is given no pixels, so it too is called before Swap. Each frame goes to
        // the same path.
        if (const char* shot = std::getenv("KESTREL_UI_TEST_SHOT")) WriteScreenshot(shot, w, h);
        window->Swap();
    }
    // x and y count from the top left and must lie inside the drawable size.
    glm::ivec3 Pixel(int x, int y) const {
        const size_t i = (size_t(y) * size_t(window->DrawableWidth()) + size_t(x)) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Pixels inside the window rect of `object` that differ clearly from `background`.
    int DifferingPixels(GameObject* object, glm::ivec3 background) const {
        const UiRect r = object->GetComponent<RectTransform>()->CanvasRect();
        const UiSpace space = UiSpace::Current();
        const glm::vec2 a = space.CanvasToWindow({r.mMin.x, r.mMax.y}),
                        b = space.CanvasToWindow({r.mMax.x, r.mMin.y});
        int count = 0;
        for (int y = int(a.y); y < int(b.y); ++y)
            for (int x = int(a.x); x < int(b.x); ++x) {
                // Channel differences are made absolute so they cannot cancel out. White on
                // #1E2A3A gives 225 + 213 + 197 = 635, far above 60, while a faint glyph edge can
                // stay below it and is not counted.
                glm::ivec3 d = glm::abs(Pixel(x, y) - background);
                count += d.x + d.y + d.z > 60;
            }
        return count;
    }

    // Members are destroyed in reverse order: the renderer before the window, and both before ui
    // and app.
    App app;
    UiSystem ui{app};
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::vector<unsigned char> pixels;
};

TEST_F(UiRenderTest, ChineseAndEnglishTextsAreDrawnAndTheButtonTakesATapOnItsLabel) {
    auto t = Template::Parse(kTemplate, "UI/Win_RenderTest");
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->Errors().empty()) << t->Errors().front();
    GameObject* root = t->Instantiate();
    RenderFrame();
    const glm::ivec3 background(0x1E, 0x2A, 0x3A);
    const glm::ivec3 corner = Pixel(3, 3);
    EXPECT_LE(glm::abs(corner - background).x, 3) << "the background panel fills the window";
    const int chinese = DifferingPixels(root->Find("txtChinese"), background);
    const int english = DifferingPixels(root->Find("txtEnglish"), background);
    EXPECT_GT(chinese, 300) << "Chinese glyphs drawn";
    EXPECT_GT(english, 300) << "English glyphs drawn";
    // The label's white glyphs stand out on the green button.
    EXPECT_GT(DifferingPixels(root->Find("btnMerge/txtLabel"), glm::ivec3(0x2F, 0xA8, 0x4F)), 150);

    int clicks = 0;
    root->Find("btnMerge")->GetComponent<Button>()->onClick.AddCallable([&] { ++clicks; });
    // TapPath names the root too, while root->Find starts below it. The tap is aimed at the label,
    // yet its parent button must get the click.
    UiTapResult r = ui.TapPath("UIRoot/btnMerge/txtLabel");
    EXPECT_TRUE(r.mTaken) << r.mReason;
    EXPECT_EQ(clicks, 1);
    // The same through the input path a finger takes.
    const glm::vec2 label = UiSpace::Current().CanvasToWindow(
        root->Find("btnMerge/txtLabel")->GetComponent<RectTransform>()->CanvasRect().Center());
    // The first Dispatch sends the default phase and the second turns the same event into the
    // release. Pointer id and position stay the same, so the pair is a tap.
    PointerEvent e;
    e.mPointerId = 1;
    e.mPosition = label;
    EXPECT_TRUE(Input::Instance().Dispatch(e));
    e.mPhase = PointerEvent::Phase::Up;
    EXPECT_TRUE(Input::Instance().Dispatch(e));
    EXPECT_EQ(clicks, 2);
    // Replaces pixels, and the screenshot if one was asked for, with the state after both taps.
    RenderFrame();
}

}  // namespace
