#include "engine/ui/Graphic.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void Graphic::SetRaycastTarget(bool on) {
    if (on == mRaycastTarget) return;
    mRaycastTarget = on;
    UiSystem::NoteTreeChanged();
}

}  // namespace engine
