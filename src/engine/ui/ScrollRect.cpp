#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"

namespace engine {

namespace {
constexpr float kStopSpeed = 1.0f;  // reference pixels a second below which coasting ends
}

const FieldList& ScrollRect::Fields() {
    static const FieldList fields = {{"mContent", &ScrollRect::mContent},
                                     {"mViewport", &ScrollRect::mViewport},
                                     {"mHorizontal", &ScrollRect::mHorizontal},
                                     {"mVertical", &ScrollRect::mVertical},
                                     {"mInertia", &ScrollRect::mInertia},
                                     {"mDecelerationRate", &ScrollRect::mDecelerationRate},
                                     {"mScrollSensitivity", &ScrollRect::mScrollSensitivity}};
    return fields;
}

RectTransform* ScrollRect::Content() const {
    return mContent ? mContent->GetComponent<RectTransform>() : nullptr;
}

RectTransform* ScrollRect::Viewport() const {
    GameObject* view = mViewport ? mViewport : gameObject();
    return view ? view->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 ScrollRect::ContentPosition() const {
    RectTransform* content = Content();
    return content ? content->AnchoredPosition() : glm::vec2(0.0f);
}

glm::vec2 ScrollRect::ScrollRange() const {
    RectTransform* content = Content();
    RectTransform* view = Viewport();
    if (!content || !view) return glm::vec2(0.0f);
    // From the content's own settings rather than the last layout, so a size set this frame counts
    // at once (the content's parent is the viewport).
    const glm::vec2 viewSize = view->Size();
    const glm::vec2 contentSize =
        viewSize * (content->AnchorMax() - content->AnchorMin()) + content->SizeDelta();
    return glm::max(glm::vec2(0.0f), contentSize - viewSize);
}

glm::vec2 ScrollRect::Clamp(glm::vec2 position) const {
    // The content hangs from the viewport's top left: x runs from 0 to -range (moving left
    // shows more), y from 0 to +range (moving up shows more).
    const glm::vec2 range = ScrollRange();
    glm::vec2 out = ContentPosition();
    if (mHorizontal) out.x = std::clamp(position.x, -range.x, 0.0f);
    if (mVertical) out.y = std::clamp(position.y, 0.0f, range.y);
    return out;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* content = Content();
    if (!content || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
    const glm::vec2 clamped = Clamp(position);
    if (clamped == content->AnchoredPosition()) return;
    content->SetAnchoredPosition(clamped);
    onValueChanged.Invoke(clamped);
}

void ScrollRect::OnBeginDrag(const UiPointerData& data) {
    mHookHasDrag = mDragHook && mDragHook->BeginDrag(data);
    if (mHookHasDrag) return;
    mDragging = true;
    mLastPointer = data.mPosition;
    mVelocity = glm::vec2(0.0f);
    mPrevPosition = ContentPosition();
}

void ScrollRect::OnDrag(const UiPointerData& data) {
    if (mHookHasDrag) {
        mDragHook->Drag(data);
        return;
    }
    if (!mDragging) return;
    // Window pixels are y down; the content's reference pixels are y up.
    const float scale = UiSpace::Current().Scale();
    const glm::vec2 moved = data.mPosition - mLastPointer;
    mLastPointer = data.mPosition;
    const glm::vec2 delta = glm::vec2(moved.x, -moved.y) / (scale > 0.0f ? scale : 1.0f);
    SetContentPosition(ContentPosition() + delta * mScrollSensitivity);
}

void ScrollRect::OnEndDrag(const UiPointerData& data) {
    if (mHookHasDrag) {
        mHookHasDrag = false;
        mDragHook->EndDrag(data);
        return;
    }
    mDragging = false;
}

void ScrollRect::LateUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    if (mDragging) {
        // The speed the finger gave the content, smoothed, for coasting after the release.
        const glm::vec2 now = ContentPosition();
        const glm::vec2 speed = (now - mPrevPosition) / dt;
        mVelocity = glm::mix(mVelocity, speed, std::min(1.0f, dt * 10.0f));
        mPrevPosition = now;
        return;
    }
    if (!mInertia || glm::length(mVelocity) < kStopSpeed) {
        mVelocity = glm::vec2(0.0f);
        return;
    }
    const glm::vec2 before = ContentPosition();
    SetContentPosition(before + mVelocity * dt);
    const glm::vec2 after = ContentPosition();
    // An edge stops the axis that ran into it.
    if (after.x == before.x) mVelocity.x = 0.0f;
    if (after.y == before.y) mVelocity.y = 0.0f;
    mVelocity *= std::pow(mDecelerationRate, dt);
}

}  // namespace engine
