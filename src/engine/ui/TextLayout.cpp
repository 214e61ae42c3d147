/*
 * Decodes UTF-8 to code points, lays them out as positioned glyphs grouped into lines, and
 * searches for the largest font size whose layout fits a box. LayOutLines walks the text once with
 * a running pen; on overflow it closes the line at the last permitted break and shifts the glyphs
 * after it to a new line. BestFitSize runs that layout repeatedly into one scratch result, which
 * ends up holding the last size tried, not necessarily the size returned.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace engine {

void DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = s[i];
        // The lead byte gives the number of continuation bytes: 0xE4 >> 4 is 0xE, so two follow. A
        // stray continuation byte, or 0xF8 and above, gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // i + extra is the index of the sequence's last byte, so a sequence cut short by the end
        // of the text is rejected before it is read.
        if (extra < 0 || i + size_t(extra) >= n) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = s[i + size_t(k)];
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point for each length. C0 80 decodes to 0, below 0x80, and is rejected as
        // overlong.
        static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            // Step one byte only, so a valid character that starts inside the broken sequence is
            // still found.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Characters a line must not start with (closing marks) or end with (opening marks).
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view marks = U"，。、！？：；）」』》】〉〕,.!?:;)]}%”’…·ー";
    return marks.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view marks = U"（「『《【〈〔([{“‘";
    return marks.find(c) != std::u32string_view::npos;
}

// May a line break between `prev` and `next`?
bool BreakBetween(char32_t prev, char32_t next) {
    if (NoLineStart(next) || NoLineEnd(prev)) return false;
    // Within a run of spaces only the place after the last one is a break.
    if (IsSpace(prev)) return !IsSpace(next);
    return IsCjk(prev) || IsCjk(next);
}

}  // namespace

void LayOutLines(const std::u32string& text, Font& font, int pixelSize, bool wrap, float maxWidth,
                 float lineSpacing, TextLines& out) {
    out.mGlyphs.clear();
    out.mLines.clear();
    out.mWidth = 0.0f;
    out.mSplitWord = false;
    out.mPixelSize = pixelSize;
    out.mAscent = font.Ascent(pixelSize);
    out.mLineHeight = float(font.LineSkip(pixelSize)) * (lineSpacing > 0.0f ? lineSpacing : 1.0f);
    // The negated test also turns wrapping off for a NaN width.
    if (!(maxWidth > 0.0f)) wrap = false;

    size_t lineBegin = 0;  // into out.mGlyphs
    float pen = 0.0f;
    int line = 0;
    auto widthOf = [&](size_t begin, size_t end) {
        // Up to the end of the last glyph that is not a space.
        while (end > begin && IsSpace(out.mGlyphs[end - 1].mCodepoint))
            --end;
        if (end == begin) return 0.0f;
        const LaidGlyph& last = out.mGlyphs[end - 1];
        return last.mX + float(font.Advance(last.mCodepoint, pixelSize));
    };
    auto finishLine = [&](size_t end) {
        float w = widthOf(lineBegin, end);
        out.mLines.push_back({lineBegin, end, w});
        out.mWidth = std::max(out.mWidth, w);
    };

    char32_t prev = 0;
    for (char32_t c : text) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            finishLine(out.mGlyphs.size());
            lineBegin = out.mGlyphs.size();
            pen = 0.0f;
            prev = 0;
            ++line;
            continue;
        }
        if (prev) pen += float(font.Kerning(prev, c, pixelSize));
        const float advance = float(font.Advance(c, pixelSize));
        // Spaces never cause a wrap and may hang past maxWidth. The size test keeps at least one
        // glyph on a line, however narrow it is.
        if (wrap && !IsSpace(c) && pen + advance > maxWidth && out.mGlyphs.size() > lineBegin) {
            // Break at the last opportunity on this line, or else right here inside the word.
            const size_t count = out.mGlyphs.size();
            // c is not stored yet, so it stands in as the glyph at index count and the break may
            // fall right before it.
            auto at = [&](size_t i) { return i < count ? out.mGlyphs[i].mCodepoint : c; };
            size_t cut = count;
            while (cut > lineBegin && !BreakBetween(at(cut - 1), at(cut)))
                --cut;
            if (cut == lineBegin) {
                cut = count;
                out.mSplitWord = true;
            }
            finishLine(cut);
            // Spaces at the break vanish; the rest moves to the new line.
            size_t moveFrom = cut;
            while (moveFrom < out.mGlyphs.size() && IsSpace(out.mGlyphs[moveFrom].mCodepoint))
                ++moveFrom;
            out.mGlyphs.erase(out.mGlyphs.begin() + std::ptrdiff_t(cut),
                              out.mGlyphs.begin() + std::ptrdiff_t(moveFrom));
            ++line;
            lineBegin = cut;
            // With 10-pixel glyphs, no kerning and maxWidth 50, "ab cde" overflows at "e": cut is
            // 3, shift is 30, "c" and "d" move to 0 and 10, and the pen goes from 50 to 20.
            const float shift = lineBegin < out.mGlyphs.size() ? out.mGlyphs[lineBegin].mX : pen;
            for (size_t i = lineBegin; i < out.mGlyphs.size(); ++i) {
                out.mGlyphs[i].mX -= shift;
                out.mGlyphs[i].mLine = line;
            }
            pen -= shift;
            if (lineBegin == out.mGlyphs.size()) pen = 0.0f;
        }
        out.mGlyphs.push_back({c, pen, line});
        pen += advance;
        prev = c;
    }
    // The last line is closed even when it holds nothing, so empty text yields one line and a
    // trailing newline adds one.
    finishLine(out.mGlyphs.size());
}

int BestFitSize(const std::u32string& text, Font& font, int minSize, int maxSize, float scale, bool wrap,
                float width, float height, float lineSpacing, TextLines& scratch) {
    if (maxSize < minSize) std::swap(maxSize, minSize);
    minSize = std::max(minSize, 1);
    auto fits = [&](int size) {
        const int px = std::max(1, int(std::lround(float(size) * scale)));
        LayOutLines(text, font, px, wrap, width, lineSpacing, scratch);
        return scratch.Height() <= height + 0.5f && scratch.mWidth <= width + 0.5f && !scratch.mSplitWord;
    };
    // The binary search relies on smaller sizes fitting whenever a larger one does. For 10 to 40
    // it tries 25 first, then 33 if that fits or 17 if not.
    int lo = minSize, hi = maxSize, best = minSize;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace engine
