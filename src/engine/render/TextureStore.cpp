/*
 * Decodes PNG files to RGBA pixels on first request and hands out pointers into a cache that owns
 * them. Entries are held by unique_ptr, so a pointer from Get() stays valid while others are
 * added, until Clear().
 */
#include "engine/render/TextureStore.h"

#include <stb/stb_image.h>

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<TextureData>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<TextureData>, std::less<>> cache;
    return cache;
}

std::unique_ptr<TextureData> Decode(std::string_view path) {
    auto bytes = Resources::LoadFile(path, ".png");
    if (!bytes) {
        Log::Warn("texture {}: no such picture", path);
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image expand any source format to RGBA; channels still receives the
    // file's own count and is not used.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                            int(bytes->size()), &w, &h, &channels, 4);
    if (!pixels || w <= 0 || h <= 0) {
        Log::Warn("texture {}: not a readable PNG ({})", path,
                  stbi_failure_reason() ? stbi_failure_reason() : "?");
        if (pixels) stbi_image_free(pixels);
        return nullptr;
    }
    auto texture = std::make_unique<TextureData>();
    texture->mWidth = w;
    texture->mHeight = h;
    texture->mChannels = 4;
    texture->mPixels.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    texture->mName = std::string(path);
    stbi_image_free(pixels);
    return texture;
}

}  // namespace

const TextureData* TextureStore::Get(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& cache = Cache();
    auto it = cache.find(path);
    // A failed decode is stored as null too, so a bad path is read and logged once until the cache
    // is cleared.
    if (it == cache.end()) it = cache.emplace(std::string(path), Decode(path)).first;
    return it->second.get();
}

void TextureStore::Clear() {
    Cache().clear();
}

}  // namespace engine
