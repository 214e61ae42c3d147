/*
 * Stores a node's placement and queues the node with the current UiSystem. The resulting rects are
 * not computed here, so they stay those of the last layout until the next one. With no current
 * UiSystem the values are kept and nothing is queued.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform::~RectTransform() {
    if (UiSystem* ui = UiSystem::Current()) ui->Forget(*this);
}

void RectTransform::Changed() {
    if (UiSystem* ui = UiSystem::Current()) ui->Queue(*this);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == mAnchorMin && max == mAnchorMax) return;
    mAnchorMin = min;
    mAnchorMax = max;
    Changed();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    if (pivot == mPivot) return;
    mPivot = pivot;
    Changed();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // Even the same position counts: it overrules a Transform moved before the next layout.
    mAnchoredPosition = position;
    mPositionSetByRect = true;
    Changed();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    if (size == mSizeDelta) return;
    mSizeDelta = size;
    Changed();
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetAnchoredPosition(position);
    SetSizeDelta(size);
}

void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    // With stretched anchors the pivot is placed between the insets.
    SetSizeDelta(-(insetMin + insetMax));
    // With pivot 0.5, insets of 10 and 30 give a size delta of -40 and a position of 5 - 15 = -10.
    SetAnchoredPosition(insetMin * (glm::vec2(1.0f) - mPivot) - insetMax * mPivot);
}

bool RectTransform::LaidOut() const {
    UiSystem* ui = UiSystem::Current();
    // Pass 0 marks a node no layout has reached, so it is ruled out even if the system's counter
    // is 0 too.
    return ui && mLayoutPass != 0 && mLayoutPass == ui->LayoutPass();
}

}  // namespace engine
