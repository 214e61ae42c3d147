/*
 * Renders ASCII glyphs into a single coverage atlas and measures text with them. Ready() does the
 * work on its first call and fills the tables that Find() and Width() read, so before it succeeds
 * there is no usable glyph. Metrics are divided by the font's real line height, which lets a
 * caller scale them by any text size.
 */
#include "engine/render/WorldFont.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* kFallbackPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kSimplifiedChineseFace = 2;
constexpr int kAtlasSize = 512;
}  // namespace

WorldFont& WorldFont::Instance() {
    static WorldFont font;
    return font;
}

const WorldFont::Glyph* WorldFont::Find(char c) const {
    // The table starts at the space: 'A' (65) is slot 33. The unsigned cast keeps bytes above 127
    // from turning negative; they fall past the end and give null.
    const int i = int(static_cast<unsigned char>(c)) - 32;
    if (i < 0 || i >= int(mGlyphs.size()) || !mHas[size_t(i)]) return nullptr;
    return &mGlyphs[size_t(i)];
}

float WorldFont::Width(const char* text, size_t length) const {
    float w = 0.0f;
    // Characters without a glyph add nothing to the width.
    for (size_t i = 0; i < length; ++i)
        if (const Glyph* g = Find(text[i])) w += g->mAdvance;
    return w;
}

bool WorldFont::Ready() {
    if (mTried) return mReady;
    // Set before the work, so a failed start is not retried or logged on later calls.
    mTried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("scene texts: the font library did not start ({})", TTF_GetError());
        return false;
    }
    TTF_Font* font = TTF_OpenFontIndex(kFontPath, kPixelHeight * 3 / 4, kSimplifiedChineseFace);
    if (!font) font = TTF_OpenFontIndex(kFallbackPath, kPixelHeight * 3 / 4, kSimplifiedChineseFace);
    if (!font) {
        Log::Error("scene texts: no font at {} ({}); scene texts are not drawn", kFontPath, TTF_GetError());
        return false;
    }
    mAtlas.mWidth = kAtlasSize;
    mAtlas.mHeight = kAtlasSize;
    mAtlas.mChannels = 1;
    mAtlas.mPixels.assign(size_t(kAtlasSize) * kAtlasSize, 0);
    mAtlas.mName = "scene text glyphs";
    const float line = float(TTF_FontHeight(font));
    int penX = 0, penY = 0, rowHeight = 0;
    for (int c = 33; c < 127; ++c) {
        SDL_Surface* rendered = TTF_RenderGlyph_Blended(font, Uint16(c), SDL_Color{255, 255, 255, 255});
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics(font, Uint16(c), &minx, &maxx, &miny, &maxy, &advance);
        if (!rendered) continue;
        // RGBA32 fixes the byte order in memory, so the coverage is byte 3 of each pixel on any
        // platform.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!surface) continue;
        const int w = surface->w + 2 * kPad, h = surface->h + 2 * kPad;
        // Glyphs fill rows from left to right, and a new row starts below the tallest glyph of the
        // last one. At penX 490 a padded width of 38 would reach 528, past 512, so it wraps.
        if (penX + w > kAtlasSize) {
            penX = 0;
            penY += rowHeight;
            rowHeight = 0;
        }
        // A full atlas ends the loop; the glyphs left over keep mHas false and Find() returns null
        // for them.
        if (penY + h > kAtlasSize) {
            SDL_FreeSurface(surface);
            break;
        }
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < surface->w; ++x)
                mAtlas.mPixels[size_t(penY + kPad + y) * kAtlasSize + size_t(penX + kPad + x)] =
                    row[x * 4 + 3];
        }
        SDL_UnlockSurface(surface);
        Glyph& g = mGlyphs[size_t(c - 32)];
        // The surface spans the whole line height: its top is the ascent line.
        g.mUvMin = {float(penX) / kAtlasSize, float(penY) / kAtlasSize};
        g.mUvMax = {float(penX + w) / kAtlasSize, float(penY + h) / kAtlasSize};
        g.mSize = {float(w) / line, float(h) / line};
        // Shifts the quad left by the padding, so the glyph's own surface starts at the pen, and
        // down by half a line, so text is centred vertically on it.
        g.mOffset = {float(-kPad) / line, -0.5f - float(kPad) / line};
        g.mAdvance = float(advance) / line;
        mHas[size_t(c - 32)] = true;
        penX += w;
        rowHeight = std::max(rowHeight, h);
        SDL_FreeSurface(surface);
    }
    // The space is not drawn: it gets an advance and keeps a zero-sized quad.
    int spaceAdvance = 0;
    TTF_GlyphMetrics(font, Uint16(' '), nullptr, nullptr, nullptr, nullptr, &spaceAdvance);
    mGlyphs[0].mAdvance = float(spaceAdvance) / line;
    mHas[0] = true;
    TTF_CloseFont(font);
    mReady = true;
    return true;
}

}  // namespace engine
