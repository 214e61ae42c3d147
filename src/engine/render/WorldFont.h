#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/render/TextureData.h"

namespace engine {

// The glyphs of scene texts (earn amounts: digits, signs, unit letters): printable ASCII rendered
// once from Noto Sans CJK into a coverage atlas with room around each glyph for the outline.
class WorldFont {
public:
    struct Glyph {
        glm::vec2 mUvMin{0.0f}, mUvMax{0.0f};
        glm::vec2 mSize{0.0f};    // quad size in line heights
        glm::vec2 mOffset{0.0f};  // quad's lower-left corner from the pen, line heights
        float mAdvance = 0.0f;    // line heights
    };

    static WorldFont& Instance();
    // Renders the atlas on first use; false (logged once) when no font could be opened.
    bool Ready();
    const TextureData& Atlas() const { return mAtlas; }
    const Glyph* Find(char c) const;
    float Width(const char* text, size_t length) const;

    static constexpr int kPixelHeight = 48;  // one line height in atlas pixels
    static constexpr int kPad = 4;

private:
    bool mTried = false;
    bool mReady = false;
    TextureData mAtlas;
    std::array<Glyph, 96> mGlyphs{};
    std::array<bool, 96> mHas{};
};

}  // namespace engine
