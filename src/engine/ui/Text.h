#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

struct FontGlyph;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A UTF-8 text in the rect. Sizes are reference pixels; glyphs are rasterised at the window's
// pixel size, so text stays crisp at any window size. With mBestFit the size is the largest in
// [mMinSize, mMaxSize] at which the text fits the rect (mFontSize is then ignored). Wrap breaks
// lines at the rect's width; Truncate drops the lines below the rect (the first line always
// shows). mFont names a font of Fonts; "" follows the default font (the language's).
class Text : public Graphic {
public:
    static const FieldList& Fields();

    const std::string& GetText() const { return mText; }
    void SetText(std::string_view text) { mText.assign(text); }
    int FontSize() const { return mFontSize; }
    void SetFontSize(int size) { mFontSize = size; }

    // Lays the text out for its rect as the last layout pass left it (UiSystem::Layout; drawing
    // does this too): the size used after best fit, whether everything shows inside the rect, and
    // the size the lines need.
    int ResolvedFontSize();
    bool Fits();
    glm::vec2 TextSize();  // reference pixels
    // The width and height of the text on one line per "\n" at mFontSize (reference pixels).
    glm::vec2 PreferredSize();
    // The lines as last laid out (pixels at the window's scale).
    const TextLines& Lines();

    void Populate(UiQuadSink& sink, const RectTransform& rect, glm::vec4 color) override;

    std::string mText;
    std::string mFont;
    int mFontSize = 28;
    TextAnchor mAlignment = TextAnchor::UpperLeft;
    HorizontalWrapMode mHorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode mVerticalOverflow = VerticalWrapMode::Truncate;
    bool mBestFit = false;
    int mMinSize = 10;
    int mMaxSize = 40;
    float mLineSpacing = 1.0f;

private:
    struct Key {
        std::string text;
        std::string font;
        uint64_t fontGeneration = 0;
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool bestFit = false, wrap = false;
        float lineSpacing = 0.0f, scale = 0.0f;
        glm::vec2 size{0.0f};
        bool operator==(const Key&) const = default;
    };
    bool Refresh();  // false when no font can be opened
    Key CurrentKey() const;

    Key mKey;
    bool mLaidOut = false;
    Font* mResolvedFont = nullptr;
    std::u32string mCodepoints;
    TextLines mLines;
    std::vector<const FontGlyph*> mGlyphs;  // one per laid-out glyph
    TextLines mScratch;
    int mResolvedSize = 0;
    float mScale = 1.0f;
};

}  // namespace engine
