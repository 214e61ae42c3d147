#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// What a UI handler learns about a pointer event.
struct UiPointerData {
    int mPointerId = 0;
    glm::vec2 mPosition{0.0f};       // window pixels
    glm::vec2 mPressPosition{0.0f};  // where the press began
    glm::vec2 mDelta{0.0f};
    GameObject* mHit = nullptr;  // the topmost raycast target under the pointer (a label, an icon)
    double mPressTime = 0.0;     // unscaled seconds of the press
};

// A component that takes pointer events. The router hands each event to the nearest
// ancestor-or-self of the hit element that takes that kind; a target that is not interactable
// swallows what reaches it. Presses go Down, then Click (released over the same target), then Up,
// so a control decides on its click before the release clears its press state. Enter and Exit
// follow the pointer between targets.
class UiPointerTarget : public Component {
public:
    UiPointerTarget();
    ~UiPointerTarget() override;
    // Whether `target` still exists (the router keeps presses across frames).
    static bool IsLive(const UiPointerTarget* target);

    virtual bool TakesPresses() const { return true; }
    virtual bool TakesDrags() const { return false; }
    // False makes the target swallow events without acting on them.
    virtual bool IsInteractable() const { return true; }

    virtual void OnPointerEnter(const UiPointerData&) {}
    virtual void OnPointerExit(const UiPointerData&) {}
    virtual void OnPointerDown(const UiPointerData&) {}
    virtual void OnPointerClick(const UiPointerData&) {}
    virtual void OnPointerUp(const UiPointerData&) {}
    virtual void OnBeginDrag(const UiPointerData&) {}
    virtual void OnDrag(const UiPointerData&) {}
    virtual void OnEndDrag(const UiPointerData&) {}
};

}  // namespace engine
