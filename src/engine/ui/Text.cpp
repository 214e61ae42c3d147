/*
 * Lays out a UTF-8 string and draws it as one quad per visible glyph, keeping the layout between
 * frames. Refresh compares the current settings with those of the last layout and, when something
 * differs, decodes the text, picks a size, breaks the lines and collects the glyphs. Populate and
 * most queries call Refresh first and then read the shared mLines and mGlyphs; PreferredSize works
 * in buffers of its own and leaves them alone. Layout is in window pixels, and dividing by mScale
 * brings it back to reference pixels.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuadSink.h"
#include "engine/ui/UiSpace.h"

namespace engine {

// Holds every input the layout depends on. A new one must be added here and to the comparison in
// Refresh, or a change to it goes unnoticed. Alignment and vertical overflow are left out because
// Populate applies them on each draw.
Text::Key Text::CurrentKey() const {
    Key k;
    k.text = mText;
    k.font = mFont;
    k.fontGeneration = Fonts::Generation();
    k.fontSize = mFontSize;
    k.minSize = mMinSize;
    k.maxSize = mMaxSize;
    k.bestFit = mBestFit;
    k.wrap = mHorizontalOverflow == HorizontalWrapMode::Wrap;
    k.lineSpacing = mLineSpacing;
    k.scale = UiSpace::Current().Scale();
    if (auto* rect = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr)
        k.size = rect->Size();
    return k;
}

bool Text::Refresh() {
    // Compared field by field rather than copied: steady frames must not allocate.
    const float scale = UiSpace::Current().Scale();
    glm::vec2 size(0.0f);
    if (auto* rect = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr)
        size = rect->Size();
    const bool wrap = mHorizontalOverflow == HorizontalWrapMode::Wrap;
    if (mLaidOut && mKey.text == mText && mKey.font == mFont && mKey.fontGeneration == Fonts::Generation() &&
        mKey.fontSize == mFontSize && mKey.minSize == mMinSize && mKey.maxSize == mMaxSize &&
        mKey.bestFit == mBestFit && mKey.wrap == wrap && mKey.lineSpacing == mLineSpacing &&
        mKey.scale == scale && mKey.size == size)
        return mResolvedFont != nullptr;
    mKey = CurrentKey();  // a changed text re-lays out; the buffers keep their capacity
    // Set before the font lookup, so a failed lookup is remembered too and is not repeated until
    // an input or the font generation changes.
    mLaidOut = true;
    mScale = scale;
    mResolvedFont = Fonts::Find(mFont);
    if (!mResolvedFont) {
        mGlyphs.clear();
        mLines.mGlyphs.clear();
        mLines.mLines.clear();
        return false;
    }
    DecodeUtf8(mText, mCodepoints);
    const float widthPx = size.x * scale, heightPx = size.y * scale;
    mResolvedSize = mBestFit ? BestFitSize(mCodepoints, *mResolvedFont, mMinSize, mMaxSize, scale, wrap,
                                           widthPx, heightPx, mLineSpacing, mScratch)
                             : std::max(1, mFontSize);
    // Rounded to whole pixels and at least 1: size 11 at scale 1.25 is 13.75, so 14.
    const int px = std::max(1, int(std::lround(float(mResolvedSize) * scale)));
    LayOutLines(mCodepoints, *mResolvedFont, px, wrap, widthPx, mLineSpacing, mLines);
    // Rasterised now and kept: the font's glyph entries never move, so frames skip the lookups.
    mGlyphs.clear();
    // Keeps mGlyphs in step with mLines.mGlyphs; Populate reads both with the same index.
    for (const LaidGlyph& lg : mLines.mGlyphs)
        mGlyphs.push_back(&mResolvedFont->Glyph(lg.mCodepoint, px));
    return true;
}

int Text::ResolvedFontSize() {
    Refresh();
    return mResolvedSize;
}

const TextLines& Text::Lines() {
    Refresh();
    return mLines;
}

glm::vec2 Text::TextSize() {
    Refresh();
    return glm::vec2(mLines.mWidth, mLines.Height()) / mScale;
}

bool Text::Fits() {
    if (!Refresh()) return false;
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) return false;
    const glm::vec2 need = glm::vec2(mLines.mWidth, mLines.Height()) / mScale;
    const glm::vec2 have = rect->Size();
    // Half a reference pixel of slack absorbs rounding. mSplitWord fails the test even when both
    // sizes fit.
    return need.x <= have.x + 0.5f && need.y <= have.y + 0.5f && !mLines.mSplitWord;
}

// Ignores wrapping and best fit. It decodes and lays out afresh on each call, so calling it every
// frame costs far more than the cached queries.
glm::vec2 Text::PreferredSize() {
    Font* font = Fonts::Find(mFont);
    if (!font) return glm::vec2(0.0f);
    const float scale = UiSpace::Current().Scale();
    std::u32string cps;
    DecodeUtf8(mText, cps);
    TextLines lines;
    LayOutLines(cps, *font, std::max(1, int(std::lround(float(mFontSize) * scale))), false, 0.0f,
                mLineSpacing, lines);
    return glm::vec2(lines.mWidth, lines.Height()) / scale;
}

void Text::Populate(UiQuadSink& sink, const RectTransform& rect, glm::vec4 color) {
    if (!Refresh() || mLines.mLines.empty()) return;
    const UiRect r = rect.LocalRect();
    const float inv = 1.0f / mScale;
    const float lineHeight = mLines.mLineHeight * inv;
    size_t shown = mLines.mLines.size();
    if (mVerticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0.0f) {
        // A height of 100 with lines of 30 gives 100.5 / 30 = 3.35, so three lines. The slack
        // matches Fits, so text that just fits keeps its last line.
        shown = std::clamp(size_t(std::floor((r.Size().y + 0.5f) / lineHeight)), size_t(1), shown);
    }
    const float textHeight = lineHeight * float(shown);
    const int a = int(mAlignment);
    // Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, so
    // column 2, row 1.
    const int column = a % 3, row = a / 3;
    // Only the shown lines count towards the height, so dropped ones don't shift the block.
    float top = row == 0   ? r.mMax.y
                : row == 1 ? r.mMax.y - (r.Size().y - textHeight) * 0.5f
                           : r.mMin.y + textHeight;
    // Whole window pixels for the first baseline keep glyph edges sharp.
    const float pixel = 1.0f / std::max(sink.PixelScale(), 1e-6f);
    for (size_t l = 0; l < shown; ++l) {
        const LaidLine& line = mLines.mLines[l];
        const float width = line.mWidth * inv;
        float x = column == 0   ? r.mMin.x
                  : column == 1 ? r.mMin.x + (r.Size().x - width) * 0.5f
                                : r.mMax.x - width;
        float baseline = top - float(l) * lineHeight - float(mLines.mAscent) * inv;
        // Each line snaps on its own: with a pixel of 0.5, an x of 10.3 becomes 10.5.
        x = std::round(x / pixel) * pixel;
        baseline = std::round(baseline / pixel) * pixel;
        for (size_t i = line.mBegin; i < line.mEnd; ++i) {
            const LaidGlyph& lg = mLines.mGlyphs[i];
            const FontGlyph& g = *mGlyphs[i];
            // Positions come from the layout, so skipping a glyph without a page moves none of the
            // others.
            if (!g.mSlot.mPage) continue;
            const float gx = x + (lg.mX + float(g.mLeft)) * inv;
            // y runs up, so the glyph's top is added to the baseline and its height taken off
            // below.
            const float gTop = baseline + float(g.mTop) * inv;
            const UiRect quad{{gx, gTop - float(g.mHeight) * inv}, {gx + float(g.mWidth) * inv, gTop}};
            sink.Add(quad, g.mSlot.mUvMin, g.mSlot.mUvMax, color, g.mSlot.mPage);
        }
    }
}

}  // namespace engine
