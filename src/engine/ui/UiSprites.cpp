/*
 * Turns image bytes into four-channel textures with stb_image and keeps them in one map shared by
 * the whole process, keyed by path.
 */
#include "engine/ui/UiSprites.h"

#include <stb_image.h>

#include <cstring>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
// The transparent std::less<> lets Load search with a string_view without building a std::string.
std::map<std::string, std::shared_ptr<const TextureData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const TextureData>, std::less<>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<TextureData> UiSprites::Decode(const void* bytes, size_t size, std::string_view name) {
    // stb takes the length as an int, so the cap at 2^30 bytes keeps the cast below from
    // overflowing.
    if (!bytes || size == 0 || size > size_t(1) << 30) return nullptr;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), int(size), &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    auto texture = std::make_shared<TextureData>();
    texture->mWidth = w;
    texture->mHeight = h;
    texture->mChannels = 4;
    texture->mPixels.resize(size_t(w) * size_t(h) * 4);
    std::memcpy(texture->mPixels.data(), pixels, texture->mPixels.size());
    texture->mName = std::string(name);
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<const TextureData> UiSprites::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const TextureData> texture;
    if (auto bytes = Resources::LoadFile(path, ".png")) {
        texture = Decode(bytes->data(), bytes->size(), path);
        if (!texture) Log::Error("sprite \"{}\": not a readable PNG; drawn as a plain colour", path);
    } else {
        Log::Error("sprite \"{}\": no file {}.png under the assets; drawn as a plain colour", path, path);
    }
    // A null result is stored as well, which is what stops a bad path from being read and logged
    // again until ClearCache.
    cache.emplace(std::string(path), texture);
    return texture;
}

void UiSprites::ClearCache() {
    // Textures still held by a caller live on through their shared_ptr; the next Load of a path
    // reads the file again.
    Cache().clear();
}

}  // namespace engine
