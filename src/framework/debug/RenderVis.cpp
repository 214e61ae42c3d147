#include "framework/debug/RenderVis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace Kestrel {

namespace {

// Whether a sphere around `centre` reaches into the camera's view volume.
bool InView(const engine::Camera& camera, const glm::vec3& centre, float radius) {
    const float width = float(std::max(1, engine::Screen::Width()));
    const float height = float(std::max(1, engine::Screen::Height()));
    const glm::mat4 clip = camera.ProjectionMatrix(camera.Aspect(width, height)) * camera.ViewMatrix();
    // Each plane of the view volume from the rows of the matrix; inside when on the inner side of all.
    const glm::mat4 t = glm::transpose(clip);
    const glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                 t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (const glm::vec4& p : planes) {
        const float length = glm::length(glm::vec3(p));
        if (length <= 0.0f) continue;
        if ((glm::dot(glm::vec3(p), centre) + p.w) / length < -radius) return false;
    }
    return true;
}

}  // namespace

const engine::FieldList& RenderVis::Fields() {
    static const engine::FieldList fields{{"mSubmeshIndex", &RenderVis::mSubmeshIndex}};
    return fields;
}

void RenderVis::LateUpdate() {
    bool visible = false;
    static std::vector<engine::MeshRenderer*> renderers;  // scratch kept between calls: no allocation
    renderers.clear();
    gameObject()->GetComponentsInChildren(renderers);
    for (const engine::Camera* camera : engine::Camera::All()) {
        if (!camera->IsActiveAndEnabled()) continue;
        for (const engine::MeshRenderer* renderer : renderers) {
            const engine::GameObject* object = renderer->gameObject();
            if (!renderer->Enabled() || !(camera->mCullingMask & (1 << object->Layer()))) continue;
            const glm::vec3 scale = glm::abs(object->transform().LossyScale());
            const float radius = 0.9f * std::max({scale.x, scale.y, scale.z});  // a unit primitive's reach
            if (InView(*camera, object->transform().Position(), radius)) {
                visible = true;
                break;
            }
        }
        if (visible) break;
    }
    mIsVisible = visible;
}

}  // namespace Kestrel
