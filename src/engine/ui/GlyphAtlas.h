#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/TextureData.h"

namespace engine {

// Where a glyph's coverage sits in the shared atlas.
struct AtlasSlot {
    const TextureData* mPage = nullptr;  // nullptr: nothing to draw (a space)
    glm::vec2 mUvMin{0.0f};              // top left
    glm::vec2 mUvMax{0.0f};
};

// R8 coverage pages shelf-packed with glyph bitmaps. A full page is followed by a new one, so the
// atlas never evicts a glyph that a text's laid-out quads still point at. CPU only: the renderer
// uploads a page when its version changes.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    // Copies a w x h coverage bitmap (rows `pitch` bytes apart) in; an empty slot when w or h is
    // 0 or larger than a page.
    AtlasSlot Insert(int w, int h, const uint8_t* coverage, int pitch);

    size_t PageCount() const { return mPages.size(); }
    const TextureData& Page(size_t i) const { return *mPages[i]; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    TextureData& NewPage();

    std::vector<std::unique_ptr<TextureData>> mPages;
    std::vector<Shelf> mShelves;  // of the last page
    int mNextShelfY = 0;
};

}  // namespace engine
