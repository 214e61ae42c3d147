#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/resources/TemplateFields.h"

namespace Kestrel {

// Sends a pooled effect back to the pool after a delay.
class DelayClearModel : public engine::Component {
public:
    static const engine::FieldList& Fields();

    // Takes `effectFile` from the pool (no parent), places it at `pos` and returns it `dealy`
    // seconds later. The effect, or nullptr when the pool has no such template.
    static engine::GameObject* PlayEffect(const std::string& effectFile, const glm::vec3& pos, float dealy);
    void SetData(float delay);
    void ClearData();

    float mDelay = 2.0f;

private:
    engine::Routine Delay();
    engine::RoutineHandle mRoutine;
};

}  // namespace Kestrel
