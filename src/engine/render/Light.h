#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

// The scene's directional light: it shines along its object's forward. The first active one
// lights the scene; without one the renderer uses a light from the upper left front.
class Light final : public Component {
public:
    glm::vec4 mColor{1.0f, 0.97f, 0.92f, 1.0f};  // sRGB
    float mIntensity = 1.0f;
    glm::vec4 mAmbient{0.42f, 0.44f, 0.5f, 1.0f};  // sRGB, the light every surface gets

    static const FieldList& Fields();
    static Light* Main();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace engine
