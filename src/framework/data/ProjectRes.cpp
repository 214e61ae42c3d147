/*
 * Keeps a pointer to the registered prefix, not a copy, so the string must outlive its
 * registration and each path is built from its present value.
 */
#include "framework/data/ProjectRes.h"

namespace Kestrel {

namespace {
const std::string* sShortName = nullptr;
}

void ProjectRes::UseShortName(const std::string* shortName) {
    sShortName = shortName;
}

void ProjectRes::Forget(const std::string* shortName) {
    if (sShortName == shortName) sShortName = nullptr;
}

bool ProjectRes::HasShortName() {
    return sShortName != nullptr;
}

std::string ProjectRes::ProjectResPath(std::string_view path) {
    std::string full = sShortName ? *sShortName : std::string();
    full += '/';
    full += path;
    return full;
}

}  // namespace Kestrel
