/*
 * Keeps the enabled lights in one list in the order they were enabled; Main() returns the latest,
 * or null when the list is empty.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Light* Light::Main() {
    return Lights().empty() ? nullptr : Lights().back();
}

void Light::OnEnable() {
    auto& lights = Lights();
    // Enabling a listed light again keeps its place.
    if (std::find(lights.begin(), lights.end(), this) == lights.end()) lights.push_back(this);
}

void Light::OnDisable() {
    auto& lights = Lights();
    lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
}

// Leaves the list on destruction too, so no dangling pointer stays in it.
Light::~Light() {
    OnDisable();
}

}  // namespace engine
