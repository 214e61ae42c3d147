/*
 * Packs glyph coverage into square one-channel pages, left to right on shelves stacked from row 0.
 * Insert looks for a shelf of fitting height on the last page, opens a new shelf after the others,
 * or starts a new page when no room is left; earlier pages take no more glyphs.
 */
#include "engine/ui/GlyphAtlas.h"

#include <cstring>
#include <string>

namespace engine {
namespace {
constexpr int kPadding = 1;  // a clear border keeps linear filtering from bleeding neighbours in
}

TextureData& GlyphAtlas::NewPage() {
    auto page = std::make_unique<TextureData>();
    page->mWidth = kPageSize;
    page->mHeight = kPageSize;
    page->mChannels = 1;
    // Zeroed because Insert writes only the glyph's own pixels and relies on the border being
    // clear already.
    page->mPixels.assign(size_t(kPageSize) * kPageSize, 0);
    page->mName = "glyph atlas page " + std::to_string(mPages.size());
    mPages.push_back(std::move(page));
    mShelves.clear();
    mNextShelfY = 0;
    return *mPages.back();
}

AtlasSlot GlyphAtlas::Insert(int w, int h, const uint8_t* coverage, int pitch) {
    const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    if (w <= 0 || h <= 0 || pw > kPageSize || ph > kPageSize) return {};
    if (mPages.empty()) NewPage();
    Shelf* shelf = nullptr;
    // A shelf may be about half taller than needed, no more: ph 20 accepts heights 20 to 32, so
    // small glyphs do not waste tall shelves.
    for (Shelf& s : mShelves)
        if (s.height >= ph && s.height <= ph + ph / 2 + 2 && s.x + pw <= kPageSize) {
            shelf = &s;
            break;
        }
    if (!shelf) {
        if (mNextShelfY + ph > kPageSize) NewPage();
        mShelves.push_back({mNextShelfY, ph, 0});
        mNextShelfY += ph;
        shelf = &mShelves.back();
    }
    TextureData& page = *mPages.back();
    const int x0 = shelf->x + kPadding, y0 = shelf->y + kPadding;
    for (int row = 0; row < h; ++row)
        std::memcpy(&page.mPixels[size_t(y0 + row) * kPageSize + size_t(x0)],
                    coverage + size_t(row) * size_t(pitch), size_t(w));
    shelf->x += pw;
    ++page.mVersion;
    const float k = 1.0f / float(kPageSize);
    return {&page, {float(x0) * k, float(y0) * k}, {float(x0 + w) * k, float(y0 + h) * k}};
}

}  // namespace engine
