/*
 * Checks the way from JSON text to a working UI: Template::Parse reads the text and collects
 * errors, Instantiate builds the objects, and the first test then lays the result out and taps it.
 * The second test feeds in faulty fields and expects one error for each, with the rest of the
 * template still usable.
 */
#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/ui/UiComponents.h"

using namespace engine;

namespace {

class UiTemplateTest : public UiFixture {
protected:
    // Templates name their components by type, so the UI types are registered before a test parses
    // one.
    UiTemplateTest() { RegisterUiComponents(); }
};

// Mixes the accepted spellings: colours as 6 or 8 digit hex strings or number arrays, enums by
// name, and a reference to a graphic by path. The mTargetGraphic path starts below the root, as
// the paths given to Find do, while a tap path starts with the root's own name.
constexpr const char* kWindow = R"({
  "name": "Win_Test", "layer": 5,
  "components": [
    {"type": "Canvas", "fields": {"mSortOrder": 3}},
    {"type": "RectTransform"},
    {"type": "CanvasGroup", "fields": {"mAlpha": 0.5, "mInteractable": true, "mBlocksRaycasts": true}}
  ],
  "children": [
    {"name": "Panel", "layer": 5, "components": [
      {"type": "RectTransform", "fields": {"mAnchorMin": [0, 0], "mAnchorMax": [1, 0], "mPivot": [0.5, 0],
                                          "mAnchoredPosition": [0, 20], "mSizeDelta": [-40, 300]}},
      {"type": "Image", "fields": {"mColor": "#203040", "mType": "Sliced", "mBorder": [8, 8, 8, 8],
                                   "mRaycastTarget": true}},
      {"type": "Mask", "fields": {"mPadding": [4, 4, 4, 4]}}
    ], "children": [
      {"name": "btnBuy", "layer": 5, "components": [
        {"type": "RectTransform", "fields": {"mSizeDelta": [240, 96]}},
        {"type": "Image", "fields": {"mColor": [0.2, 0.7, 0.3], "mType": "Filled", "mFillMethod": "Radial360",
                                     "mFillOrigin": 2, "mFillAmount": 0.75, "mFillClockwise": false}},
        {"type": "Button", "fields": {"mInteractable": true, "mTargetGraphic": "Panel/btnBuy", "mPressedColor": "#C8C8C8FF"}}
      ], "children": [
        {"name": "txtCost", "layer": 5, "components": [
          {"type": "RectTransform", "fields": {"mAnchorMin": [0, 0], "mAnchorMax": [1, 1], "mSizeDelta": [-16, -8]}},
          {"type": "Text", "fields": {"mText": "购买 1.5K", "mFont": "NotoSansCJK-SC-Bold", "mFontSize": 30,
                                      "mAlignment": "MiddleCenter", "mHorizontalOverflow": "Overflow",
                                      "mVerticalOverflow": "Overflow", "mBestFit": true, "mMinSize": 12,
                                      "mMaxSize": 34, "mLineSpacing": 1.1, "mColor": "#FFFFFF"}}
        ]}
      ]}
    ]}
  ]
})";

TEST_F(UiTemplateTest, EveryUiComponentLoadsFromJsonWithItsFields) {
    auto t = Template::Parse(kWindow, "UI/Win_Test");
    ASSERT_TRUE(t);
    // The streamed front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(t->Errors().empty()) << t->Errors().front();
    GameObject* root = t->Instantiate();
    EXPECT_EQ(root->GetComponent<Canvas>()->SortOrder(), 3);
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    GameObject* panel = root->Find("Panel");
    auto* image = panel->GetComponent<Image>();
    EXPECT_EQ(image->mType, ImageType::Sliced);
    // The last byte of #203040 is blue, so 64 / 255, about 0.251.
    EXPECT_FLOAT_EQ(image->mColor.b, float(0x40) / 255.0f);
    EXPECT_FLOAT_EQ(panel->GetComponent<Mask>()->Padding().x, 4.0f);
    GameObject* buy = root->Find("Panel/btnBuy");
    auto* fill = buy->GetComponent<Image>();
    EXPECT_EQ(fill->mFillMethod, FillMethod::Radial360);
    EXPECT_FALSE(fill->mFillClockwise);
    auto* button = buy->GetComponent<Button>();
    EXPECT_EQ(button->TargetGraphic(), fill);
    auto* text = root->Find("Panel/btnBuy/txtCost")->GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "购买 1.5K");
    EXPECT_EQ(text->mAlignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text->mHorizontalOverflow, HorizontalWrapMode::Overflow);
    EXPECT_TRUE(text->mBestFit);
    EXPECT_EQ(text->mMaxSize, 34);

    // Laid out: the panel spans the bottom less 20 a side, 20 up; the button takes a tap on its text.
    ui.Layout();
    // The anchors span the full 750 of the bottom edge. An mSizeDelta of -40 leaves 710, centred
    // from 20 to 730; the pivot at the bottom and the offset of 20 put the height of 300 between
    // 20 and 320.
    const UiRect panelRect = panel->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(panelRect.mMin.x, 20.0f, 0.01f);
    EXPECT_NEAR(panelRect.mMin.y, 20.0f, 0.01f);
    EXPECT_NEAR(panelRect.mMax.x, 730.0f, 0.01f);
    EXPECT_NEAR(panelRect.mMax.y, 320.0f, 0.01f);
    int clicks = 0;
    button->onClick.AddCallable([&] { ++clicks; });
    UiTapResult r = ui.TapPath("Win_Test/Panel/btnBuy/txtCost");
    EXPECT_TRUE(r.mTaken) << r.mReason;
    EXPECT_EQ(clicks, 1);
    // Best fit chooses the size, so the test holds it to mMinSize and mMaxSize and not to the 30
    // in mFontSize.
    EXPECT_GE(text->ResolvedFontSize(), 12);
    EXPECT_LE(text->ResolvedFontSize(), 34);
    EXPECT_TRUE(text->Fits());
}

TEST_F(UiTemplateTest, BadUiFieldsAreReportedAndSkipped) {
    LogCapture capture;
    auto t = Template::Parse(R"({"name": "W", "components": [
        {"type": "Text", "fields": {"mAlignment": "Middle", "mFontSize": "big", "mText": "ok"}},
        {"type": "RectTransform", "fields": {"mPivot": [0.5]}}]})",
                             "UI/Win_Bad");
    ASSERT_TRUE(t);
    // One error each for an alignment name that does not exist, a word where a number belongs, and
    // a single number where a pivot needs two.
    ASSERT_EQ(t->Errors().size(), 3u);
    GameObject* root = t->Instantiate();
    auto* text = root->GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "ok");
    // The rejected fields keep the values a new Text starts with, although mText from the same
    // component was applied.
    EXPECT_EQ(text->mAlignment, TextAnchor::UpperLeft);
    EXPECT_EQ(text->FontSize(), 28);
    EXPECT_FLOAT_EQ(root->GetComponent<RectTransform>()->Pivot().x, 0.5f);
}

}  // namespace
