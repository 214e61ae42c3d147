#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class MeshRenderer;

// The rectangle of a UI node, placed against its parent's rectangle. Anchors (0..1 of the parent
// rect) give a reference point or, when min and max differ, a stretched span; the size delta is
// added to the anchor span; the pivot (0..1 of this rect) is where the anchored position puts
// the node and what it scales about. Reference pixels, y up, as on the canvas.
//
// The layout pass writes the pivot's place into the object's Transform (local position, in the
// parent's reference pixels), so meshes and tweens see UI nodes where they are drawn; a local
// position that something else wrote (a move tween) is read back as the anchored position. The
// Transform's local scale scales the rect and its children.
class RectTransform : public Component {
public:
    static const FieldList& Fields();
    ~RectTransform() override;

    // The layout lays out again only what changed: the setters tell it (UiSystem).
    glm::vec2 AnchorMin() const { return mAnchorMin; }
    glm::vec2 AnchorMax() const { return mAnchorMax; }
    glm::vec2 Pivot() const { return mPivot; }
    glm::vec2 AnchoredPosition() const { return mAnchoredPosition; }
    glm::vec2 SizeDelta() const { return mSizeDelta; }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetAnchorMin(glm::vec2 min) { SetAnchors(min, mAnchorMax); }
    void SetAnchorMax(glm::vec2 max) { SetAnchors(mAnchorMin, max); }
    void SetPivot(glm::vec2 pivot);
    void SetAnchoredPosition(glm::vec2 position);
    void SetSizeDelta(glm::vec2 size);
    // Anchors, pivot, position and size at once: a fixed-size rect at `position` from the anchor.
    void Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
    // Stretched over the parent with insets (left, bottom) and (right, top) in reference pixels.
    void Stretch(glm::vec2 insetMin = glm::vec2(0.0f), glm::vec2 insetMax = glm::vec2(0.0f));

    // The results of the last layout pass (see UiSystem::Layout).
    // The rect in its own space, relative to the pivot.
    const UiRect& LocalRect() const { return mLocalRect; }
    glm::vec2 Size() const { return mLocalRect.Size(); }
    // The rect on its canvas, with every ancestor's scale (not clipped by masks).
    const UiRect& CanvasRect() const { return mCanvasRect; }
    // The canvas rect as far as masks above it let it show.
    const UiRect& VisibleRect() const { return mVisibleRect; }
    const UiAffine& ToCanvas() const { return mToCanvas; }
    Canvas* OwningCanvas() const { return mCanvas; }
    // Alpha of the CanvasGroups above and on this node, multiplied.
    float GroupAlpha() const { return mGroupAlpha; }
    bool GroupInteractable() const { return mGroupInteractable; }
    bool GroupBlocksRaycasts() const { return mGroupBlocksRaycasts; }
    // True when the last layout pass reached this node (active, under a canvas).
    bool LaidOut() const;

private:
    friend class UiLayout;
    friend class UiSystem;
    void Changed();

    glm::vec2 mAnchorMin{0.5f};
    glm::vec2 mAnchorMax{0.5f};
    glm::vec2 mPivot{0.5f};
    glm::vec2 mAnchoredPosition{0.0f};
    glm::vec2 mSizeDelta{100.0f};

    UiRect mLocalRect;
    UiRect mCanvasRect;
    UiRect mVisibleRect;
    UiAffine mToCanvas;
    Canvas* mCanvas = nullptr;
    float mGroupAlpha = 1.0f;
    bool mGroupInteractable = true;
    bool mGroupBlocksRaycasts = true;
    bool mPositionSetByRect = true;  // the next layout writes the Transform, reading nothing back
    bool mRootCanvas = false;        // laid out as a root canvas, over the whole window
    uint64_t mWrittenStamp = 0;      // the Transform's change stamp after the layout wrote it
    uint64_t mLayoutPass = 0;
    // What the last pass handed this node from above, so that it and its subtree can be laid out
    // again alone when only they changed.
    UiAffine mParentToCanvas;
    UiRect mParentRect;
    float mParentAlpha = 1.0f;
    bool mParentInteractable = true;
    bool mParentBlocks = true;
    int mClip = -1;            // the mask clip over this node, -1 for none
    int mChildClip = -1;       // the clip over its children (its own mask's, or mClip)
    uint64_t mQueuedMark = 0;  // UiSystem's queue generation when this node was queued to lay out again
    // The parts of this node the layout asks for each frame, found again only when the tree or
    // the components changed (GameObject::StructureVersion).
    uint64_t mPartsVersion = ~uint64_t(0);
    Graphic* mGraphic = nullptr;
    CanvasGroup* mGroup = nullptr;
    Mask* mMask = nullptr;
    MeshRenderer* mMesh = nullptr;
};

}  // namespace engine
