#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

// UTF-8 to code points; a malformed byte becomes U+FFFD.
void DecodeUtf8(std::string_view text, std::u32string& out);
// Chinese, Japanese and Korean characters and their full-width punctuation, between any two of
// which a line may break.
bool IsCjk(char32_t c);

struct LaidGlyph {
    char32_t mCodepoint = 0;
    float mX = 0.0f;  // pen position from the line's start, pixels
    int mLine = 0;
};

struct LaidLine {
    size_t mBegin = 0;  // glyph range
    size_t mEnd = 0;
    float mWidth = 0.0f;  // pixels, trailing spaces left out
};

// Lines of text at one pixel size: glyph pen positions and line widths, in pixels.
struct TextLines {
    std::vector<LaidGlyph> mGlyphs;
    std::vector<LaidLine> mLines;
    float mWidth = 0.0f;       // widest line
    float mLineHeight = 0.0f;  // line skip times the line spacing
    int mAscent = 0;
    int mPixelSize = 0;
    // True when a word had to be split inside itself because it was wider than the line.
    bool mSplitWord = false;

    float Height() const { return mLineHeight * float(mLines.size()); }
};

// Breaks `text` into lines no wider than `maxWidth` pixels when `wrap` (at spaces between Latin
// words and between any CJK characters, never before closing or after opening punctuation; a word
// wider than the line is split), and at "\n" always.
void LayOutLines(const std::u32string& text, Font& font, int pixelSize, bool wrap, float maxWidth,
                 float lineSpacing, TextLines& out);

// The largest size in [minSize, maxSize] whose lines fit `width` x `height` pixels at `scale`
// pixels per size unit (the size in pixels is round(size * scale)); minSize when none fits.
int BestFitSize(const std::u32string& text, Font& font, int minSize, int maxSize, float scale, bool wrap,
                float width, float height, float lineSpacing, TextLines& scratch);

}  // namespace engine
