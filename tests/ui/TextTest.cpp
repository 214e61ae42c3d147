/*
 * Checks text decoding, line breaking, size fitting, font switching and glyph drawing. MakeText
 * builds a Text under one canvas and lays it out, after which a test reads its lines, its size or
 * whether it fits; LineTexts turns the laid-out glyphs back into strings for comparison.
 * BestFitTest runs one check over several texts and rects. The default font is shared state, so
 * the test that changes it sets it back.
 */
#include <set>

#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

class TextTest : public UiFixture {
protected:
    GameObject* canvas = MakeCanvas("Canvas");

    Text* MakeText(const std::string& s, glm::vec2 size, int fontSize = 28) {
        GameObject* go = MakeNode("Text", canvas, {0, 0}, size);
        auto* t = go->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(fontSize);
        ui.Layout();  // text measures against the laid-out rect
        return t;
    }
    // The text of each laid-out line.
    static std::vector<std::u32string> LineTexts(Text* t) {
        const TextLines& lines = t->Lines();
        std::vector<std::u32string> out;
        // mBegin to mEnd is a half-open range over glyphs shared by all lines. Trailing spaces are
        // cut so a wrapped line compares equal to its words alone; leading ones stay, so a test
        // can catch them.
        for (const LaidLine& l : lines.mLines) {
            std::u32string s;
            for (size_t i = l.mBegin; i < l.mEnd; ++i)
                s.push_back(lines.mGlyphs[i].mCodepoint);
            while (!s.empty() && s.back() == U' ')
                s.pop_back();
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(TextTest, DecodesUtf8AndReplacesBrokenBytes) {
    std::u32string out;
    // One, two, three and four byte sequences in a row. The same out is reused below, so each call
    // must replace what it held.
    DecodeUtf8("a\xC3\xA9\xE5\x90\x88\xF0\x9F\x98\x80", out);
    EXPECT_EQ(out, U"aé合😀");
    // Each byte of the unfinished sequence gives its own U+FFFD, so E5 90 becomes two.
    DecodeUtf8("x\xE5\x90", out);  // cut short
    EXPECT_EQ(out, U"x\uFFFD\uFFFD");
    DecodeUtf8("\xC0\x80", out);  // overlong
    EXPECT_EQ(out, U"\uFFFD\uFFFD");
}

TEST_F(TextTest, EnglishWrapsBetweenWords) {
    Text* t = MakeText("Merge three balls of one level", {220, 400});
    auto lines = LineTexts(t);
    ASSERT_GE(lines.size(), 2u);
    std::u32string joined;
    for (const auto& l : lines) {
        EXPECT_NE(l.front(), U' ');
        // Lines are rejoined with one space, so a break inside a word would leave an extra space
        // and fail the final comparison.
        joined += (joined.empty() ? U"" : U" ") + l;
        EXPECT_LE(t->Lines().mWidth / UiSpace::Current().Scale(), 220.5f);
    }
    EXPECT_EQ(joined, U"Merge three balls of one level") << "breaks fall on spaces only";
    EXPECT_TRUE(t->Fits());
}

TEST_F(TextTest, ChineseBreaksBetweenAnyCharactersButNotBeforeClosingMarks) {
    // 17 characters at size 28 need about 476 units if each is as wide as the font size, so a
    // width of 150 forces several lines.
    Text* t = MakeText("合并三个同级的球，获得更高级的球。", {150, 600});
    auto lines = LineTexts(t);
    ASSERT_GE(lines.size(), 3u);
    for (const auto& l : lines) {
        EXPECT_NE(l.front(), U'，');
        EXPECT_NE(l.front(), U'。');
    }
    EXPECT_FALSE(t->Lines().mSplitWord);
    EXPECT_TRUE(t->Fits());
}

TEST_F(TextTest, AWordWiderThanTheLineIsSplitAndDoesNotFit) {
    Text* t = MakeText("Supercalifragilistic", {80, 400});
    EXPECT_GE(LineTexts(t).size(), 2u);
    EXPECT_TRUE(t->Lines().mSplitWord);
    // One short word in a rect 400 high has height to spare, so it is the split that makes Fits
    // false.
    EXPECT_FALSE(t->Fits());
}

TEST_F(TextTest, NewlinesBreakAndOverflowIsReported) {
    Text* t = MakeText("one\ntwo\nthree", {300, 40});
    EXPECT_EQ(LineTexts(t), (std::vector<std::u32string>{U"one", U"two", U"three"}));
    EXPECT_FALSE(t->Fits()) << "three lines of 28 do not fit 40 high";
    t->mVerticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_FALSE(t->Fits());
}

struct FitCase {
    const char* text;
    glm::vec2 size;
};

// WithParamInterface adds only the parameter, because TextTest already brings the ::testing::Test
// base.
class BestFitTest : public TextTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(BestFitTest, PicksTheLargestSizeThatFits) {
    Text* t = MakeText(GetParam().text, GetParam().size);
    t->mBestFit = true;
    t->mMinSize = 10;
    t->mMaxSize = 60;
    const int size = t->ResolvedFontSize();
    // A result strictly inside the limits shows that the rect, not mMinSize or mMaxSize, decided
    // it.
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 60);
    EXPECT_TRUE(t->Fits()) << "at " << size;
    // One size larger does not fit.
    t->mBestFit = false;
    t->SetFontSize(size + 1);
    EXPECT_FALSE(t->Fits()) << "at " << size + 1;
    // A roomier rect gives a larger size.
    t->mBestFit = true;
    t->gameObject()->GetComponent<RectTransform>()->SetSizeDelta(GetParam().size * 1.5f);
    ui.Layout();
    EXPECT_GT(t->ResolvedFontSize(), size);
}

INSTANTIATE_TEST_SUITE_P(Languages, BestFitTest,
                         ::testing::Values(FitCase{"Income per second", {200, 60}},
                                           FitCase{"Watch a video to double your offline earnings",
                                                   {300, 120}},
                                           FitCase{"每秒收入", {120, 50}},
                                           FitCase{"观看视频可获得双倍离线收益，是否观看？", {300, 120}}));

TEST_F(TextTest, BestFitStaysAtTheMinimumWhenNothingFits) {
    Text* t = MakeText("This text is far too long for such a small box", {40, 20});
    t->mBestFit = true;
    t->mMinSize = 14;
    t->mMaxSize = 40;
    EXPECT_EQ(t->ResolvedFontSize(), 14);
    EXPECT_FALSE(t->Fits());
}

TEST_F(TextTest, TextsFollowTheDefaultFontAtOnce) {
    Text* t = MakeText("MERGE 合并", {600, 100}, 40);
    const float regular = t->TextSize().x;
    ASSERT_TRUE(Fonts::SetDefault("NotoSansCJK-SC-Bold"));
    const float bold = t->TextSize().x;
    // Set back before the checks below: the same Text must then measure as it did at first, with
    // no new layout in between.
    Fonts::SetDefault(Fonts::kDefaultFont);
    EXPECT_NE(regular, bold);
    EXPECT_FLOAT_EQ(t->TextSize().x, regular);
    EXPECT_FALSE(Fonts::SetDefault("NoSuchFont"));
    EXPECT_EQ(Fonts::DefaultName(), Fonts::kDefaultFont);
}

TEST_F(TextTest, GlyphsOfBothScriptsAndDigitsAreRasterisedIntoTheAtlas) {
    Text* t = MakeText("Cash 1.23K 现金", {600, 100}, 40);
    t->mAlignment = TextAnchor::MiddleCenter;
    const UiDrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.mCanvases.size(), 1u);
    const auto& quads = list.mCanvases[0].mQuads;
    // "Cash" gives 4 quads, "1.23K" gives 5 and "现金" gives 2.
    EXPECT_EQ(quads.size(), 11u) << "one quad per visible glyph, none for the spaces";
    std::set<const TextureData*> pages;
    const UiRect rect = t->gameObject()->GetComponent<RectTransform>()->CanvasRect();
    // Canvas y points up and window y down, so the top left corner pairs the smallest x with the
    // largest y.
    const glm::vec2 topLeft = Window({rect.mMin.x, rect.mMax.y}),
                    bottomRight = Window({rect.mMax.x, rect.mMin.y});
    for (const UiQuad& q : quads) {
        ASSERT_NE(q.mTexture, nullptr);
        EXPECT_EQ(q.mTexture->mChannels, 1);
        pages.insert(q.mTexture);
        EXPECT_GT(q.mMax.x - q.mMin.x, 2.0f);
        EXPECT_GE(q.mMin.x, topLeft.x);
        EXPECT_LE(q.mMax.x, bottomRight.x);
        EXPECT_GE(q.mMin.y, topLeft.y);
        EXPECT_LE(q.mMax.y, bottomRight.y);
        // The glyph's cell carries ink.
        const TextureData& page = *q.mTexture;
        int inked = 0;
        // UVs are fractions of the page, so multiplying by its size gives texels; one channel per
        // pixel makes y * width + x the index.
        for (int y = int(q.mUvMin.y * float(page.mHeight)); y < int(q.mUvMax.y * float(page.mHeight)); ++y)
            for (int x = int(q.mUvMin.x * float(page.mWidth)); x < int(q.mUvMax.x * float(page.mWidth)); ++x)
                inked += page.mPixels[size_t(y) * size_t(page.mWidth) + size_t(x)] > 128;
        EXPECT_GT(inked, 3);
    }
    EXPECT_EQ(pages.size(), 1u);
}

}  // namespace
