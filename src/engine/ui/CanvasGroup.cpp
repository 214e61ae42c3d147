#include "engine/ui/CanvasGroup.h"

#include "engine/ui/UiSystem.h"

namespace engine {

// Alpha and interactable change values under the group; what lets taps through changes which
// graphics are hit-tested at all, so the whole tree is laid out again.
void CanvasGroup::SetAlpha(float alpha) {
    if (alpha == mAlpha) return;
    mAlpha = alpha;
    UiSystem::NoteNodeChanged(gameObject());
}

void CanvasGroup::SetInteractable(bool on) {
    if (on == mInteractable) return;
    mInteractable = on;
    UiSystem::NoteNodeChanged(gameObject());
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (on == mBlocksRaycasts) return;
    mBlocksRaycasts = on;
    UiSystem::NoteTreeChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on == mIgnoreParentGroups) return;
    mIgnoreParentGroups = on;
    UiSystem::NoteTreeChanged();
}

void Mask::SetPadding(glm::vec4 padding) {
    if (padding == mPadding) return;
    mPadding = padding;
    UiSystem::NoteTreeChanged();
}

}  // namespace engine
