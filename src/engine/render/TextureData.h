#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Pixels kept on the CPU side (sprites, the glyph atlas, background textures). The renderer
// uploads a texture the first time it draws it and again whenever mVersion changes, so the
// owner edits mPixels in place and bumps the version; the headless build never uploads.
struct TextureData {
    int mWidth = 0;
    int mHeight = 0;
    // 4: RGBA8 in sRGB with straight alpha (sprites); 1: R8 coverage (glyph atlas, masks).
    int mChannels = 4;
    std::vector<uint8_t> mPixels;
    uint64_t mVersion = 1;
    bool mLinearFilter = true;
    std::string mName;  // for logs: the asset path or what made it
};

}  // namespace engine
