#pragma once

#include <memory>
#include <string_view>

#include "engine/render/TextureData.h"

namespace engine {

// PNG sprites by extension-less resource path ("UI/Sprites/btn_green" reads
// <root>/UI/Sprites/btn_green.png), decoded once into RGBA8 and shared. A missing or broken file is
// logged once and answers nullptr from then on (the image then draws its plain colour).
class UiSprites {
public:
    static std::shared_ptr<const TextureData> Load(std::string_view path);
    // Decodes PNG (or any format stb reads) bytes; nullptr when they are not an image.
    static std::shared_ptr<TextureData> Decode(const void* bytes, size_t size, std::string_view name);
    static void ClearCache();
};

}  // namespace engine
