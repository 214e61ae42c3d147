#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace Kestrel {

// Marks an object whose renderers draw as shadow casters, and records whether any camera sees
// them (checked once a frame, after everything moved).
class RenderVis : public engine::Component {
public:
    bool mIsVisible = false;
    int32_t mSubmeshIndex = 0;

    bool IsVisible() const { return mIsVisible; }
    void LateUpdate() override;
    void OnDisable() override { mIsVisible = false; }

    static const engine::FieldList& Fields();
};

}  // namespace Kestrel
