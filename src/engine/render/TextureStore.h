#pragma once

#include <string>
#include <string_view>

#include "engine/render/TextureData.h"

namespace engine {

// Pictures by resource path ("Kestrel/Factory/Bg_Lab" → Bg_Lab.png under the asset root), decoded
// once to RGBA and kept for the run. A missing or broken file is logged once and yields null.
class TextureStore {
public:
    static const TextureData* Get(std::string_view path);
    static void Clear();
};

}  // namespace engine
