#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Kestrel {

// The sprite of a table's icon name: resource path "RefTextures/" + name, when that sprite exists.
// Read on every call, not cached. A name that leaves the asset root is refused (and logged).
std::optional<std::string> LoadRefIcon(std::string_view iconStr);

}  // namespace Kestrel
