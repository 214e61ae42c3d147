#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/resources/TemplateFields.h"
#include "engine/ui/UiPointerTarget.h"

namespace engine {

class RectTransform;

// Something that sees a scroll view's drags first and may take them over (a list inside another
// list hands drags across its direction to the outer one).
class ScrollDragHook {
public:
    virtual ~ScrollDragHook() = default;
    // True takes the whole drag: the scroll view ignores it until it ends.
    virtual bool BeginDrag(const UiPointerData& data) = 0;
    virtual void Drag(const UiPointerData& data) = 0;
    virtual void EndDrag(const UiPointerData& data) = 0;
};

// A scroll view: drags move its content inside the viewport (this object's rect unless
// mViewport is set), clamped so the content never leaves it; a released drag coasts and slows
// down. The content's anchored position is the scroll position.
class ScrollRect : public UiPointerTarget {
public:
    static const FieldList& Fields();

    bool TakesPresses() const override { return false; }
    bool TakesDrags() const override { return true; }
    bool IsInteractable() const override { return IsActiveAndEnabled(); }
    void OnBeginDrag(const UiPointerData& data) override;
    void OnDrag(const UiPointerData& data) override;
    void OnEndDrag(const UiPointerData& data) override;
    void LateUpdate() override;

    RectTransform* Content() const;
    RectTransform* Viewport() const;
    // The content's anchored position (reference pixels); setting it clamps and tells onValueChanged.
    glm::vec2 ContentPosition() const;
    void SetContentPosition(glm::vec2 position);
    // How far the content can move on each axis from where it fits the viewport's top left.
    glm::vec2 ScrollRange() const;
    glm::vec2 Velocity() const { return mVelocity; }
    void StopMovement() { mVelocity = glm::vec2(0.0f); }
    bool IsDragging() const { return mDragging; }

    GameObject* mContent = nullptr;
    GameObject* mViewport = nullptr;
    bool mHorizontal = false;
    bool mVertical = true;
    bool mInertia = true;
    float mDecelerationRate = 0.135f;  // velocity kept after one second of coasting
    float mScrollSensitivity = 1.0f;

    Event<glm::vec2> onValueChanged;  // the new content position
    ScrollDragHook* mDragHook = nullptr;

private:
    glm::vec2 Clamp(glm::vec2 position) const;

    glm::vec2 mVelocity{0.0f};
    glm::vec2 mPrevPosition{0.0f};
    glm::vec2 mLastPointer{0.0f};  // window pixels
    bool mDragging = false;
    bool mHookHasDrag = false;
};

}  // namespace engine
