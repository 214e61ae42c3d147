/*
 * Keeps the enabled shadow projectors in one list and builds the matrix of their orthographic
 * camera. Enabling appends and disabling or destruction removes, so the front entry is the one
 * enabled longest without a break.
 */
#include "engine/render/ShadowProjector.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
std::vector<ShadowProjector*>& Projectors() {
    static std::vector<ShadowProjector*> projectors;
    return projectors;
}
}  // namespace

ShadowProjector* ShadowProjector::Main() {
    return Projectors().empty() ? nullptr : Projectors().front();
}

glm::mat4 ShadowProjector::ViewProjection() const {
    const Transform& t = gameObject()->transform();
    const glm::quat r = t.Rotation();
    const glm::mat4 view =
        ViewFromAxes(t.Position(), r * glm::vec3(1, 0, 0), r * glm::vec3(0, 1, 0), r * glm::vec3(0, 0, 1));
    // The floors stop glm::ortho from dividing by a zero extent. With the default fields the box
    // is 46 units wide and runs from 40 units behind the camera to 60 ahead.
    const float h = std::max(mSize, 0.01f);
    const float farClip = std::max(mFarClip, mNearClip + 0.01f);
    return glm::ortho(-h, h, -h, h, mNearClip, farClip) * view;
}

void ShadowProjector::OnEnable() {
    auto& list = Projectors();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void ShadowProjector::OnDisable() {
    auto& list = Projectors();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

ShadowProjector::~ShadowProjector() {
    OnDisable();
}

}  // namespace engine
