#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ui/GlyphAtlas.h"

struct _TTF_Font;

namespace engine {

// A glyph at one pixel size: how far it moves the pen, and its coverage in the atlas placed
// relative to the pen on the baseline (pixels, y down).
struct FontGlyph {
    int mAdvance = 0;
    int mLeft = 0;  // ink's left edge from the pen
    int mTop = 0;   // ink's top edge above the baseline
    int mWidth = 0;
    int mHeight = 0;
    AtlasSlot mSlot;
    bool mRasterised = false;
};

// One face of a font file through SDL_ttf (FreeType), at any pixel size. Metrics and glyphs are
// cached per size; glyph bitmaps go to the shared atlas on first draw. Works without a display.
class Font {
public:
    Font(std::string name, std::filesystem::path file, int faceIndex);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return mName; }
    bool Usable();  // opens the file on first call; false (logged once) when it cannot

    int Ascent(int pixelSize);
    int LineSkip(int pixelSize);
    int Advance(uint32_t codepoint, int pixelSize);
    int Kerning(uint32_t left, uint32_t right, int pixelSize);
    // The glyph with its atlas slot (rasterised on first use).
    const FontGlyph& Glyph(uint32_t codepoint, int pixelSize);

private:
    struct SizeMetrics {
        int ascent = 0;
        int lineSkip = 0;
    };
    _TTF_Font* AtSize(int pixelSize);
    FontGlyph& Entry(uint32_t codepoint, int pixelSize);
    const SizeMetrics& Metrics(int pixelSize);

    std::string mName;
    std::filesystem::path mFile;
    int mFace;
    _TTF_Font* mFont = nullptr;
    int mCurrentSize = 0;
    bool mTried = false;
    std::unordered_map<uint64_t, FontGlyph> mGlyphs;  // (size << 32 | codepoint)
    std::unordered_map<int, SizeMetrics> mSizes;
    // (size << 42 | left << 21 | right): FreeType reads the kerning from the font file on each ask.
    std::unordered_map<uint64_t, int> mKerning;
};

// The fonts texts can name, and the default that texts with no font name follow. Switching the
// default (a language change) re-lays every such text at once. Built in: "NotoSansCJK-SC" (Noto
// Sans CJK Regular, Simplified Chinese face, also the default) and "NotoSansCJK-SC-Bold".
class Fonts {
public:
    static constexpr std::string_view kDefaultFont = "NotoSansCJK-SC";

    // Adds or replaces a font under `name` (a face of a .ttf/.otf/.ttc file).
    static void Register(std::string_view name, const std::filesystem::path& file, int faceIndex);
    // The font by name, "" for the default; the default (logged once) for an unknown name;
    // nullptr only when no font at all can be opened.
    static Font* Find(std::string_view name);
    // False (logged) for an unknown name; the default stays.
    static bool SetDefault(std::string_view name);
    static const std::string& DefaultName();
    // Grows whenever the fonts a text may resolve to change.
    static uint64_t Generation();
    static GlyphAtlas& Atlas();
};

}  // namespace engine
