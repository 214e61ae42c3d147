/*
 * Opens named font faces through SDL_ttf and caches what text layout and drawing ask of them: line
 * metrics, advances, kerning pairs and cropped glyph coverage. A caller gets a Font from
 * Fonts::Find and measures with it; Glyph then puts the bitmap into the shared atlas on the first
 * request. One table for the whole process holds the fonts, the default name, the atlas and a
 * generation number that grows when a font is registered or the default changes. Nothing here
 * takes a lock, so calls must not overlap between threads.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

int ClampSize(int px) {
    return std::clamp(px, kMinPixelSize, kMaxPixelSize);
}

bool InitTtf() {
    // The static runs the start-up once and keeps its result, so a failure is logged once and not
    // tried again. A library already started elsewhere counts as success.
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error("text: SDL_ttf could not start ({}); texts are not drawn", TTF_GetError());
        return false;
    }();
    return ok;
}

struct FontTable {
    // The transparent comparator lets Find and SetDefault look up a string_view without building a
    // string.
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    std::string defaultName{Fonts::kDefaultFont};
    uint64_t generation = 1;
    std::vector<std::string> reportedUnknown;
    GlyphAtlas atlas;

    FontTable() {
        const std::filesystem::path noto = "/usr/share/fonts/opentype/noto";
        // Face 2 of the collection is the Simplified Chinese one; it carries Latin and digits too.
        fonts.emplace("NotoSansCJK-SC",
                      std::make_unique<Font>("NotoSansCJK-SC", noto / "NotoSansCJK-Regular.ttc", 2));
        fonts.emplace("NotoSansCJK-SC-Bold",
                      std::make_unique<Font>("NotoSansCJK-SC-Bold", noto / "NotoSansCJK-Bold.ttc", 2));
    }
};

FontTable& Table() {
    static FontTable table;
    return table;
}

}  // namespace

Font::Font(std::string name, std::filesystem::path file, int faceIndex)
    : mName(std::move(name)), mFile(std::move(file)), mFace(faceIndex) {}

Font::~Font() {
    // The table is static and may outlive SDL_ttf; closing a font after TTF_Quit would use a
    // FreeType library that is gone.
    if (mFont && TTF_WasInit()) TTF_CloseFont(mFont);
}

bool Font::Usable() {
    if (!mTried) {
        // Set before the attempt, so a font that cannot be opened is neither retried nor logged
        // again.
        mTried = true;
        if (InitTtf()) {
            mFont = TTF_OpenFontIndex(mFile.string().c_str(), 32, mFace);
            if (mFont) {
                mCurrentSize = 32;
                TTF_SetFontHinting(mFont, TTF_HINTING_LIGHT);
                TTF_SetFontKerning(mFont, 1);
            } else {
                Log::Error("font \"{}\": cannot open face {} of {} ({})", mName, mFace, mFile.string(),
                           TTF_GetError());
            }
        }
    }
    return mFont != nullptr;
}

_TTF_Font* Font::AtSize(int pixelSize) {
    if (!Usable()) return nullptr;
    pixelSize = ClampSize(pixelSize);
    // All sizes share one TTF_Font, so SDL_ttf calls that depend on the size must come after
    // AtSize. The recorded size moves only on success, which makes the next call try a failed
    // change again.
    if (pixelSize != mCurrentSize && TTF_SetFontSize(mFont, pixelSize) == 0) mCurrentSize = pixelSize;
    return mFont;
}

const Font::SizeMetrics& Font::Metrics(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    auto it = mSizes.find(pixelSize);
    if (it != mSizes.end()) return it->second;
    SizeMetrics m;
    if (TTF_Font* f = AtSize(pixelSize)) {
        m.ascent = TTF_FontAscent(f);
        m.lineSkip = TTF_FontLineSkip(f);
    } else {
        // Without a font, layout still gets plausible proportions: size 32 gives an ascent of 28
        // and a line skip of 40.
        m.ascent = pixelSize * 7 / 8;
        m.lineSkip = pixelSize * 5 / 4;
    }
    return mSizes.emplace(pixelSize, m).first->second;
}

int Font::Ascent(int pixelSize) {
    return Metrics(pixelSize).ascent;
}

int Font::LineSkip(int pixelSize) {
    return Metrics(pixelSize).lineSkip;
}

FontGlyph& Font::Entry(uint32_t codepoint, int pixelSize) {
    // Clamping before the key is built makes sizes 600 and 512 share one entry.
    pixelSize = ClampSize(pixelSize);
    const uint64_t key = (uint64_t(pixelSize) << 32) | codepoint;
    auto it = mGlyphs.find(key);
    if (it != mGlyphs.end()) return it->second;
    FontGlyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_Font* f = AtSize(pixelSize);
        f && TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.mAdvance = advance;
        g.mLeft = minx;
        g.mTop = maxy;
    } else {
        g.mAdvance = pixelSize / 2;
    }
    // References into an unordered_map survive later insertions, so callers may keep a glyph's
    // address as long as this Font lives.
    return mGlyphs.emplace(key, g).first->second;
}

int Font::Advance(uint32_t codepoint, int pixelSize) {
    return Entry(codepoint, pixelSize).mAdvance;
}

int Font::Kerning(uint32_t left, uint32_t right, int pixelSize) {
    // Unicode ends at 0x10FFFF, which fits in 21 bits, so the two codepoints and the 22 bits of
    // size fill the 64 bits without overlapping.
    const uint64_t key = (uint64_t(uint32_t(pixelSize) & 0x3FFFFF) << 42) |
                         (uint64_t(left & 0x1FFFFF) << 21) | uint64_t(right & 0x1FFFFF);
    if (auto it = mKerning.find(key); it != mKerning.end()) return it->second;
    TTF_Font* f = AtSize(pixelSize);
    const int kerning = f ? TTF_GetFontKerningSizeGlyphs32(f, left, right) : 0;
    mKerning.emplace(key, kerning);
    return kerning;
}

const FontGlyph& Font::Glyph(uint32_t codepoint, int pixelSize) {
    FontGlyph& g = Entry(codepoint, pixelSize);
    if (g.mRasterised) return g;
    // Marked before drawing, so every early return below leaves a glyph with an empty slot that
    // still advances the pen and is not rendered again.
    g.mRasterised = true;
    TTF_Font* f = AtSize(pixelSize);
    if (!f || codepoint == ' ' || codepoint == '\n' || codepoint == 0x3000) return g;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return g;
    // The fixed format puts alpha in the top byte of each pixel, which the shift by 24 below
    // relies on.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return g;
    // Crop to the inked pixels; the surface's top row is the font's ascent above the baseline.
    const int w = surface->w, h = surface->h;
    std::vector<uint8_t> alpha(size_t(w) * size_t(h));
    // The bounds start inverted; if no pixel has ink they stay so, and the check after the loop
    // returns the glyph without a slot.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped in bytes by the pitch, which may be larger than four times the width.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            size_t(y) * size_t(surface->pitch));
        for (int x = 0; x < w; ++x) {
            const uint8_t a = uint8_t(row[x] >> 24);
            alpha[size_t(y) * size_t(w) + size_t(x)] = a;
            if (a) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    if (x1 < x0 || y1 < y0) return g;
    g.mWidth = x1 - x0 + 1;
    g.mHeight = y1 - y0 + 1;
    // Replaces the top taken from the metrics with the measured one: an ascent of 28 and a first
    // inked row of 6 give 22.
    g.mTop = Ascent(pixelSize) - y0;
    // Passes the first inked pixel with the uncropped width as pitch, so no second copy is needed.
    // With w = 20, x0 = 3 and y0 = 6 it starts at byte 123.
    g.mSlot = Fonts::Atlas().Insert(g.mWidth, g.mHeight, &alpha[size_t(y0) * size_t(w) + size_t(x0)], w);
    return g;
}

void Fonts::Register(std::string_view name, const std::filesystem::path& file, int faceIndex) {
    FontTable& t = Table();
    // Replacing a name destroys the old Font and its cached glyphs, so pointers taken from it end
    // here; the raised generation lets their holders notice.
    t.fonts[std::string(name)] = std::make_unique<Font>(std::string(name), file, faceIndex);
    ++t.generation;
}

Font* Fonts::Find(std::string_view name) {
    FontTable& t = Table();
    if (name.empty()) name = t.defaultName;
    auto it = t.fonts.find(name);
    if (it == t.fonts.end()) {
        if (std::find(t.reportedUnknown.begin(), t.reportedUnknown.end(), name) == t.reportedUnknown.end()) {
            t.reportedUnknown.emplace_back(name);
            Log::Error("text: no font named \"{}\"; the default font \"{}\" is used", name, t.defaultName);
        }
        it = t.fonts.find(t.defaultName);
        if (it == t.fonts.end()) return nullptr;
    }
    return it->second->Usable() ? it->second.get() : nullptr;
}

bool Fonts::SetDefault(std::string_view name) {
    FontTable& t = Table();
    // Only the name is checked; the file is not opened until the font is used.
    if (!t.fonts.count(name)) {
        Log::Error("text: no font named \"{}\" to make the default; \"{}\" stays", name, t.defaultName);
        return false;
    }
    // Choosing the current default again keeps the generation, so nothing that depends on it is
    // redone.
    if (t.defaultName != name) {
        t.defaultName.assign(name);
        ++t.generation;
    }
    return true;
}

const std::string& Fonts::DefaultName() {
    return Table().defaultName;
}

uint64_t Fonts::Generation() {
    return Table().generation;
}

GlyphAtlas& Fonts::Atlas() {
    return Table().atlas;
}

}  // namespace engine
