/*
 * Turns an icon name into a resource path without extension, or nullopt when it is empty or has no
 * .png.
 */
#include "refdata/RefIcon.h"

#include "engine/resources/Resources.h"

namespace Kestrel {

std::optional<std::string> LoadRefIcon(std::string_view iconStr) {
    if (iconStr.empty()) return std::nullopt;
    std::string path = "RefTextures/" + std::string(iconStr);
    if (!engine::Resources::Exists(path, ".png")) return std::nullopt;
    return path;
}

}  // namespace Kestrel
