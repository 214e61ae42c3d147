#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"
#include "engine/tween/AlphaTarget.h"

namespace engine {

// Alpha and input for a whole subtree. Alpha multiplies down through nested groups; a group that
// is not interactable makes every control under it non-interactable (taps on them are swallowed);
// one that does not block raycasts lets taps fall through its subtree to what lies below.
// mIgnoreParentGroups starts a fresh chain here. A fade tween can drive the alpha.
class CanvasGroup : public Component, public AlphaTarget {
public:
    static const FieldList& Fields();

    // The setters tell the layout what to lay out again (UiSystem).
    float Alpha() const override { return mAlpha; }
    void SetAlpha(float alpha) override;
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool on);
    bool BlocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool on);
    bool IgnoreParentGroups() const { return mIgnoreParentGroups; }
    void SetIgnoreParentGroups(bool on);

private:
    friend class UiLayout;
    float mAlpha = 1.0f;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParentGroups = false;
};

// Clips the drawing and the hit-testing of its subtree to its own rect, less mPadding (left,
// bottom, right, top in reference pixels): the viewport of a scroll view.
class Mask : public Component {
public:
    static const FieldList& Fields();

    glm::vec4 Padding() const { return mPadding; }
    void SetPadding(glm::vec4 padding);

private:
    glm::vec4 mPadding{0.0f};
};

}  // namespace engine
