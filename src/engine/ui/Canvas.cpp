/*
 * Keeps the live canvases in creation order and calls UiSystem::NoteTreeChanged when one is made,
 * destroyed, enabled, disabled or given another sort order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
    UiSystem::NoteTreeChanged();
}

Canvas::~Canvas() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    UiSystem::NoteTreeChanged();
}

void Canvas::OnEnable() {
    UiSystem::NoteTreeChanged();
}

void Canvas::OnDisable() {
    UiSystem::NoteTreeChanged();
}

void Canvas::SetSortOrder(int order) {
    // Setting the same order again must not cause a new layout.
    if (order == mSortOrder) return;
    mSortOrder = order;
    UiSystem::NoteTreeChanged();
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

}  // namespace engine
