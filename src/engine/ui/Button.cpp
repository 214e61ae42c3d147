/*
 * Tracks hover and press for UI controls, turns them into a tint on a graphic and raises button
 * events. Pointer calls update the flags and retint at once; changes of the interactable state or
 * of the groups above reach the tint through RefreshTints, which goes over the registry of live
 * controls. Lookups in the object tree are cached against GameObject::StructureVersion.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/StaticEvent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> selectables;
    return selectables;
}
}  // namespace

Selectable::Selectable() {
    Registry().push_back(this);
}

Selectable::~Selectable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Selectable::RefreshTints() {
    if (!sTintsStale) return;
    // Cleared before the loop, so a nested call returns at once and a change noted during the loop
    // is kept for the next call.
    sTintsStale = false;
    for (Selectable* s : Registry())
        if (s->IsActiveAndEnabled()) s->ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!mInteractable || !IsActiveAndEnabled()) return false;
    return GroupsAllow();
}

// The cache holds which groups exist, not their settings, so those are read on every call. Without
// a RectTransform on the object the groups have no say.
bool Selectable::GroupsAllow() const {
    if (mGroupsVersion != GameObject::StructureVersion()) {
        mGroupsVersion = GameObject::StructureVersion();
        mHasRect = gameObject()->GetComponent<RectTransform>() != nullptr;
        mGroups.clear();
        for (const GameObject* o = gameObject(); o; o = o->Parent())
            if (const auto* group = o->GetComponent<CanvasGroup>()) mGroups.push_back(group);
    }
    if (!mHasRect) return true;
    // Enabled groups only, up to one that ignores its parents.
    for (const CanvasGroup* group : mGroups)
        if (group->Enabled()) {
            // Tested before the break, so a group that ignores its parents still counts itself: if
            // it is interactable, a blocking group further up has no effect.
            if (!group->Interactable()) return false;
            if (group->IgnoreParentGroups()) break;
        }
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (mTargetGraphic) return mTargetGraphic;
    if (mOwnGraphicVersion != GameObject::StructureVersion()) {
        mOwnGraphicVersion = GameObject::StructureVersion();
        mOwnGraphic = gameObject()->GetComponent<Graphic>();
    }
    return mOwnGraphic;
}

// The first match wins: disabled beats everything, and a press dragged off the control shows the
// highlighted colour until it comes back or is released.
void Selectable::ApplyTint() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    glm::vec4 tint = !IsInteractable()     ? mDisabledColor
                     : mPressed && mInside ? mPressedColor
                     : mInside || mPressed ? mHighlightedColor
                                           : mNormalColor;
    g->SetTint(tint);
}

void Selectable::OnPointerEnter(const UiPointerData&) {
    mInside = true;
    ApplyTint();
}

void Selectable::OnPointerExit(const UiPointerData&) {
    mInside = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const UiPointerData&) {
    mPressed = true;
    // A press can arrive without an enter before it, and the pressed colour needs both flags.
    mInside = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const UiPointerData&) {
    mPressed = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    mPressed = false;
    mInside = false;
    // Set directly, because ApplyTint would pick the disabled colour for a control that is no
    // longer active.
    if (Graphic* g = TargetGraphic()) g->SetTint(mNormalColor);
}

// The base runs first here and in the handlers below, so listeners see the new state, and nothing
// touches the button after Invoke.
void Button::OnPointerEnter(const UiPointerData& data) {
    Selectable::OnPointerEnter(data);
    onPointerEnter.Invoke();
}

void Button::OnPointerExit(const UiPointerData& data) {
    Selectable::OnPointerExit(data);
    onPointerExit.Invoke();
}

void Button::OnPointerDown(const UiPointerData& data) {
    Selectable::OnPointerDown(data);
    onPointerDown.Invoke();
}

Event<Button&>& Button::AnyClick() {
    // Lives to the end (scenes may go after statics); the end of a game drops its handlers.
    static auto* clicks = new StaticEvent<Button&>();
    return *clicks;
}

// Makes no interactable test of its own; OnPointerClick does that before calling it.
void Button::Click() {
    AnyClick().Invoke(*this);
    onClick.Invoke();
}

void Button::OnPointerClick(const UiPointerData&) {
    if (IsInteractable()) Click();
}

void Button::OnPointerUp(const UiPointerData& data) {
    Selectable::OnPointerUp(data);
    onPointerUp.Invoke();
}

}  // namespace engine
