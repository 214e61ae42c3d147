#pragma once

#include <string>
#include <string_view>

namespace Kestrel {

// The running game's resource folder prefix, for code below the launcher that names project
// resources. The launcher registers its short-name field when it is kept, so a scene value set on
// it later is still the one read; without a launcher nothing is registered.
class ProjectRes {
public:
    static void UseShortName(const std::string* shortName);
    // Drops the registration if it is this field.
    static void Forget(const std::string* shortName);
    static bool HasShortName();
    // "<short name>/<path>"; only meaningful while HasShortName().
    static std::string ProjectResPath(std::string_view path);
};

}  // namespace Kestrel
