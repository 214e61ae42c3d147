/*
 * Refreshes selectable tints before a tint is read, and reports the raycast flag only when it
 * really changes.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Button.h"

#include "engine/ui/UiSystem.h"

namespace engine {

glm::vec4 Graphic::Tint() const {
    Selectable::RefreshTints();
    return mTint;
}

void Graphic::SetRaycastTarget(bool on) {
    if (on == mRaycastTarget) return;
    mRaycastTarget = on;
    UiSystem::NoteTreeChanged();
}

}  // namespace engine
