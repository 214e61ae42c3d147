#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/resources/TemplateFields.h"
#include "engine/ui/UiPointerTarget.h"

namespace engine {

class CanvasGroup;
class Graphic;

// A control with an interactable state and colour tints on its target graphic (normal, hovered,
// pressed, disabled). Interactable means: its own flag, every CanvasGroup above allows it, and the
// component is active and enabled.
class Selectable : public UiPointerTarget {
public:
    Selectable();
    ~Selectable() override;
    static const FieldList& Fields();

    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool on) { mInteractable = on; }
    bool IsInteractable() const override;
    bool IsPressed() const { return mPressed; }
    bool IsPointerInside() const { return mInside; }
    // The graphic that takes the tint: mTargetGraphic, or else the graphic on this object.
    Graphic* TargetGraphic() const;

    void OnPointerEnter(const UiPointerData&) override;
    void OnPointerExit(const UiPointerData&) override;
    void OnPointerDown(const UiPointerData&) override;
    void OnPointerUp(const UiPointerData&) override;
    void OnDisable() override;

    // The tints follow the interactable state and the groups above. Only drawing shows them, so
    // no frame works them out: the first read after a Layout does (Graphic::Tint, the draw list),
    // for every active control in the order they were made, as a per-frame pass would have.
    static void TintsMayHaveChanged() { sTintsStale = true; }
    static void RefreshTints();

    bool mInteractable = true;
    Graphic* mTargetGraphic = nullptr;
    glm::vec4 mNormalColor{1.0f};
    glm::vec4 mHighlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 mPressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 mDisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

protected:
    void ApplyTint();

private:
    // Whether every CanvasGroup on and above this control lets it act. The groups are found again
    // only when the tree changed: the tint follows them every frame.
    bool GroupsAllow() const;

    static inline bool sTintsStale = true;

    bool mPressed = false;
    bool mInside = false;
    mutable uint64_t mGroupsVersion = ~uint64_t(0);  // GameObject::StructureVersion when found
    mutable bool mHasRect = false;
    mutable std::vector<const CanvasGroup*> mGroups;  // from this object up, nearest first
    // The graphic on this object, found again only when the tree changed: the tint is set on it
    // every frame.
    mutable uint64_t mOwnGraphicVersion = ~uint64_t(0);
    mutable Graphic* mOwnGraphic = nullptr;
};

// A button: onClick when a press is released over it while interactable, and the pointer events
// for controls built on it (long press, press scale).
class Button : public Selectable {
public:
    static const FieldList& Fields();

    void OnPointerEnter(const UiPointerData& data) override;
    void OnPointerExit(const UiPointerData& data) override;
    void OnPointerDown(const UiPointerData& data) override;
    void OnPointerClick(const UiPointerData& data) override;
    void OnPointerUp(const UiPointerData& data) override;

    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;
    Event<> onPointerEnter;
    Event<> onPointerExit;

    // Every click any button acts on, before that button's own handlers (one of them may destroy
    // it): the one place where a UI layer gives all its buttons a common feedback.
    static Event<Button&>& AnyClick();

protected:
    // Acts on a click: AnyClick, then onClick.
    void Click();
};

}  // namespace engine
