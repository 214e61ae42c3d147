#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/GlyphAtlas.h"

using namespace engine;

namespace {

TEST(GlyphAtlasTest, AFullPageIsFollowedByANewOneAndEarlierGlyphsStay) {
    GlyphAtlas atlas;
    std::vector<uint8_t> glyph(size_t(60) * 60, 200);
    std::vector<AtlasSlot> slots;
    // 16 x 16 of 62-pixel cells fill a 1024 page; one more row needs a second page.
    for (int i = 0; i < 16 * 16 + 20; ++i)
        slots.push_back(atlas.Insert(60, 60, glyph.data(), 60));
    ASSERT_EQ(atlas.PageCount(), 2u);
    EXPECT_EQ(slots.front().mPage, &atlas.Page(0));
    EXPECT_EQ(slots.back().mPage, &atlas.Page(1));
    // Every slot's texels hold the glyph, and the first one was not overwritten.
    for (const AtlasSlot* s : {&slots.front(), &slots[100], &slots.back()}) {
        const TextureData& page = *s->mPage;
        const int x = int(s->mUvMin.x * float(page.mWidth)), y = int(s->mUvMin.y * float(page.mHeight));
        EXPECT_EQ(page.mPixels[size_t(y) * size_t(page.mWidth) + size_t(x)], 200);
        EXPECT_EQ(page.mPixels[size_t(y + 59) * size_t(page.mWidth) + size_t(x + 59)], 200);
        EXPECT_EQ(int(s->mUvMax.x * float(page.mWidth)) - x, 60);
    }
    // Nothing to store: an empty slot.
    EXPECT_EQ(atlas.Insert(0, 10, glyph.data(), 0).mPage, nullptr);
    EXPECT_EQ(atlas.Insert(2000, 10, glyph.data(), 2000).mPage, nullptr);
}

TEST(GlyphAtlasTest, EachInsertBumpsThePageVersionForTheRenderer) {
    GlyphAtlas atlas;
    std::vector<uint8_t> glyph(16, 255);
    AtlasSlot a = atlas.Insert(4, 4, glyph.data(), 4);
    const uint64_t v = a.mPage->mVersion;
    atlas.Insert(4, 4, glyph.data(), 4);
    EXPECT_GT(atlas.Page(0).mVersion, v);
    EXPECT_EQ(atlas.Page(0).mChannels, 1);
}

}  // namespace
