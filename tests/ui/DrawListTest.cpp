/*
 * Lays out small canvases and checks the quads and meshes-free geometry that the UI system hands
 * to the renderer. The tests change images, groups, masks or buttons, rebuild the list and compare
 * positions, UVs and colours. Quads are in window pixels with y pointing down, on a 750 x 1334
 * window at scale 1, so a centred element lies around (375, 667). The last test reads the list
 * produced by a frame instead of rebuilding it.
 */
#include <cmath>

#include "UiFixture.h"

using namespace engine;

namespace {

class DrawListTest : public UiFixture {
protected:
    GameObject* canvas = MakeCanvas("Canvas");

    // Rebuilds the list on every call, so changes made since the last one show without stepping a
    // frame. The reference points into that list; the tests that write auto quads take a copy.
    const std::vector<UiQuad>& Quads(size_t canvasIndex = 0) {
        const UiDrawList& list = ui.BuildDrawList();
        EXPECT_GT(list.mCanvases.size(), canvasIndex);
        return list.mCanvases[canvasIndex].mQuads;
    }
    // Four bytes a pixel, all 255, so an image's own colour is not altered by its texture; the
    // size matters where borders are given in texels.
    static std::shared_ptr<TextureData> Texture(int w, int h) {
        auto t = std::make_shared<TextureData>();
        t->mWidth = w;
        t->mHeight = h;
        t->mPixels.assign(size_t(w) * size_t(h) * 4, 255);
        return t;
    }
    // Adds the quads up without regard to overlap, so pieces that overlapped would push the sum
    // above the rect's area.
    static float Area(const std::vector<UiQuad>& quads) {
        float a = 0.0f;
        for (const UiQuad& q : quads)
            a += (q.mMax.x - q.mMin.x) * (q.mMax.y - q.mMin.y);
        return a;
    }
};

TEST_F(DrawListTest, QuadsComeInSiblingOrderInWindowPixelsWithGroupAlpha) {
    Image* back = MakeImage("Back", canvas, {0, 0}, {200, 100});
    back->SetColor({1, 0, 0, 1});
    Image* front = MakeImage("Front", canvas, {0, 0}, {100, 50});
    front->SetColor({0, 0, 1, 0.8f});
    canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].mColor, glm::vec4(1, 0, 0, 0.5f));
    // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4. The opaque image above simply
    // ends up at 0.5.
    EXPECT_FLOAT_EQ(quads[1].mColor.a, 0.4f);
    // Centred 200 x 100 on a 750 x 1334 window at scale 1.
    EXPECT_FLOAT_EQ(quads[0].mMin.x, 275.0f);
    EXPECT_FLOAT_EQ(quads[0].mMin.y, 617.0f);
    EXPECT_FLOAT_EQ(quads[0].mMax.x, 475.0f);
    EXPECT_FLOAT_EQ(quads[0].mMax.y, 717.0f);
    back->gameObject()->SetAsLastSibling();
    EXPECT_EQ(Quads()[1].mColor.r, 1.0f) << "the last sibling is drawn last";
    front->gameObject()->SetActive(false);
    // An inactive image gives no quad at all, rather than a transparent one.
    EXPECT_EQ(Quads().size(), 1u);
}

TEST_F(DrawListTest, CanvasesAreListedInSortOrder) {
    MakeImage("A", canvas, {0, 0}, {10, 10})->SetColor({1, 0, 0, 1});
    // Created second but with a lower sort order, so its green quad must come first in the list.
    GameObject* low = MakeCanvas("Low", -5);
    MakeImage("B", low, {0, 0}, {10, 10})->SetColor({0, 1, 0, 1});
    const UiDrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.mCanvases.size(), 2u);
    EXPECT_EQ(list.mCanvases[0].mQuads[0].mColor.g, 1.0f);
    EXPECT_EQ(list.mCanvases[1].mQuads[0].mColor.r, 1.0f);
    // A UI world unit is 100 reference pixels: 750 / 100 = 7.5.
    EXPECT_FLOAT_EQ(list.mWorldSize.x, 7.5f);
    EXPECT_FLOAT_EQ(list.mWorldSize.y, 13.34f);
}

TEST_F(DrawListTest, NineSliceKeepsTheBordersAtTheirSize) {
    Image* panel = MakeImage("Panel", canvas, {0, 0}, {300, 200});
    panel->SetTexture(Texture(64, 32));
    panel->mType = ImageType::Sliced;
    panel->mBorder = {16, 8, 16, 8};
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 9u);
    // Bottom-left corner piece: 16 x 8 pixels showing the image's bottom-left 16 x 8 texels.
    const UiQuad& corner = quads[0];
    EXPECT_FLOAT_EQ(corner.mMax.x - corner.mMin.x, 16.0f);
    EXPECT_FLOAT_EQ(corner.mMax.y - corner.mMin.y, 8.0f);
    // The border takes 16 of 64 texels across, so u runs from 0 to 0.25. v grows downwards in the
    // image, so its bottom 8 of 32 rows run from 0.75 to 1.
    EXPECT_FLOAT_EQ(corner.mUvMin.x, 0.0f);
    EXPECT_FLOAT_EQ(corner.mUvMax.x, 0.25f);
    EXPECT_FLOAT_EQ(corner.mUvMin.y, 0.75f);
    EXPECT_FLOAT_EQ(corner.mUvMax.y, 1.0f);
    // The middle stretches over the rest.
    const UiQuad& middle = quads[4];
    // The nine pieces come row by row, so index 4 is the centre. It loses a 16 pixel border on
    // each side across and 8 on each side up.
    EXPECT_FLOAT_EQ(middle.mMax.x - middle.mMin.x, 300.0f - 32.0f);
    EXPECT_FLOAT_EQ(middle.mMax.y - middle.mMin.y, 200.0f - 16.0f);
    EXPECT_FLOAT_EQ(Area(quads), 300.0f * 200.0f);
    // Smaller than its borders: they shrink together instead of overlapping.
    panel->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({20, 200});
    // The two side borders want 32 pixels and only 20 are there. Unshrunk, they would overlap and
    // the area would exceed the rect.
    EXPECT_FLOAT_EQ(Area(Quads()), 20.0f * 200.0f);
}

// The names hold spaces, so they serve as failure messages only and not as test name suffixes.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
};

class FillTest : public DrawListTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FilledImagesCoverTheirShareOfTheRect) {
    const FillCase& c = GetParam();
    Image* bar = MakeImage("Bar", canvas, {0, 0}, {200, 200});
    bar->SetTexture(Texture(8, 8));
    bar->mType = ImageType::Filled;
    bar->mFillMethod = c.method;
    bar->mFillOrigin = c.origin;
    bar->SetFillAmount(c.amount);
    auto quads = Quads();
    // Quads are axis-aligned, so the slanted edge of a pie can only be approximated and gets 3% of
    // slack; straight fills must match almost exactly.
    const float tolerance = c.method == FillMethod::Radial360 ? 0.03f : 1e-4f;
    EXPECT_NEAR(Area(quads) / (200.0f * 200.0f), c.amount, tolerance) << c.name;
    // A fill has to cut the picture, not squeeze it: a piece 100 pixels wide must span 0.5 in u.
    // An empty fill has nothing to check here.
    for (const UiQuad& q : quads) {
        // UVs follow the geometry: 200 pixels over 0..1.
        EXPECT_NEAR(q.mUvMax.x - q.mUvMin.x, (q.mMax.x - q.mMin.x) / 200.0f, 1e-4f) << c.name;
        EXPECT_NEAR(q.mUvMax.y - q.mUvMin.y, (q.mMax.y - q.mMin.y) / 200.0f, 1e-4f) << c.name;
    }
}

// These cases check only how much is covered; on which side a radial fill lies is checked by the
// next test.
INSTANTIATE_TEST_SUITE_P(Methods, FillTest,
                         ::testing::Values(FillCase{"left half", FillMethod::Horizontal, 0, 0.5f},
                                           FillCase{"from the right", FillMethod::Horizontal, 1, 0.3f},
                                           FillCase{"bottom", FillMethod::Vertical, 0, 0.7f},
                                           FillCase{"empty", FillMethod::Vertical, 1, 0.0f},
                                           FillCase{"quarter pie", FillMethod::Radial360, 2, 0.25f},
                                           FillCase{"two thirds pie", FillMethod::Radial360, 0, 0.66f},
                                           FillCase{"full pie", FillMethod::Radial360, 1, 1.0f}));

TEST_F(DrawListTest, ARadialFillFromTheTopClockwiseStartsOnTheRight) {
    Image* timer = MakeImage("Timer", canvas, {0, 0}, {200, 200});
    // No texture is set, so this also covers filling a plain coloured image.
    timer->mType = ImageType::Filled;
    timer->mFillMethod = FillMethod::Radial360;
    timer->mFillOrigin = 2;  // top
    timer->SetFillAmount(0.25f);
    // Clockwise from twelve o'clock: the top-right quarter (window x > 375, y < 667).
    for (const UiQuad& q : Quads()) {
        EXPECT_GE(q.mMin.x, 375.0f - 0.01f);
        EXPECT_LE(q.mMax.y, 667.0f + 0.01f);
    }
    timer->mFillClockwise = false;
    // Turning the other way from the top, the same quarter has to lie left of the centre line.
    for (const UiQuad& q : Quads())
        EXPECT_LE(q.mMax.x, 375.0f + 0.01f);
}

TEST_F(DrawListTest, AMaskClipsItsContentAndItsHits) {
    GameObject* view = MakeNode("View", canvas, {0, 0}, {100, 100});
    view->AddComponent<Mask>();
    Image* content = MakeImage("Content", view, {50, 0}, {100, 100});  // the right half sticks out
    content->SetTexture(Texture(4, 4));
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // The mask spans 325 to 425 and the image 375 to 475, so only 375 to 425 is left. That is half
    // of the image's width, hence u stops at 0.5 and the picture is cut, not squashed.
    EXPECT_FLOAT_EQ(quads[0].mMin.x, 375.0f);
    EXPECT_FLOAT_EQ(quads[0].mMax.x, 425.0f);
    EXPECT_FLOAT_EQ(quads[0].mUvMin.x, 0.0f);
    EXPECT_FLOAT_EQ(quads[0].mUvMax.x, 0.5f);
    auto* button = content->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddCallable([&] { ++clicks; });
    // x = 440 lies inside the image but beyond the mask's right edge at 425, so hits have to be
    // clipped as drawing is.
    EXPECT_EQ(ui.TapAt({440.0f, 667.0f}).mReason, "no UI there") << "outside the mask";
    EXPECT_TRUE(ui.TapAt({400.0f, 667.0f}).mTaken);
    // The image's own centre is at x = 425, right on the mask's edge, so the tap has to aim at the
    // part that shows.
    EXPECT_TRUE(ui.Tap(content->gameObject()).mTaken) << "tapped in its visible part";
    EXPECT_EQ(clicks, 2);
}

TEST_F(DrawListTest, APressTintsTheButtonsGraphic) {
    Button* button = MakeButton("Buy", canvas, {0, 0}, {200, 100});
    button->mPressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_TRUE(Send(PointerEvent::Phase::Down, CenterOf(button->gameObject())));
    // The list is rebuilt while the pointer is still down; after the release the pressed tint
    // would be gone.
    EXPECT_FLOAT_EQ(Quads()[0].mColor.r, 0.5f);
    EXPECT_TRUE(Send(PointerEvent::Phase::Up, CenterOf(button->gameObject())));
    button->SetInteractable(false);
    Frames(1);
    EXPECT_FLOAT_EQ(Quads()[0].mColor.a, button->mDisabledColor.a);
}

}  // namespace

namespace {

// Moves its rect in LateUpdate, as a follower of a scene object would.
struct LateMover : public engine::Component {
    void LateUpdate() override {
        gameObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({100.0f, 0.0f});
    }
};

TEST_F(DrawListTest, TheFramesDrawListSeesWhatLateUpdateChanged) {
    Image* icon = MakeImage("Icon", canvas, {0, 0}, {10, 10});
    icon->gameObject()->AddComponent<LateMover>();
    Frames(1);
    // Takes the list the frame itself made; a rebuild here would hide a list that was built too
    // early.
    const UiDrawList& list = ui.DrawList();
    ASSERT_EQ(list.mCanvases.size(), 1u);
    ASSERT_EQ(list.mCanvases[0].mQuads.size(), 1u);
    // The icon's left edge is 375 + 100 - 5 = 470; a list built before LateUpdate would still show
    // 370.
    EXPECT_FLOAT_EQ(list.mCanvases[0].mQuads[0].mMin.x, 375.0f + 100.0f - 5.0f);
}

}  // namespace
