/*
 * Setters that place a rect against its parent for the next layout, and a test of whether the
 * latest layout pass reached it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    mAnchoredPosition = position;
    mPositionSetByRect = true;
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    SetAnchors(anchor, anchor);
    mPivot = pivot;
    SetAnchoredPosition(position);
    mSizeDelta = size;
}

void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    // With stretched anchors the pivot is placed between the insets.
    mSizeDelta = -(insetMin + insetMax);
    // Insets of 10 left and 30 right with a pivot of 0.5 give a size delta of -40 and a position
    // of 5 - 15 = -10.
    SetAnchoredPosition(insetMin * (glm::vec2(1.0f) - mPivot) - insetMax * mPivot);
}

bool RectTransform::LaidOut() const {
    UiSystem* ui = UiSystem::Current();
    // Pass 0 marks a rect that was never laid out.
    return ui && mLayoutPass != 0 && mLayoutPass == ui->LayoutPass();
}

}  // namespace engine
