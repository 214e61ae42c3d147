#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"
#include "engine/tween/AlphaTarget.h"

namespace engine {

class RectTransform;
class UiQuadSink;

// Something drawn in a UI rect (an image, a text). Its object needs a RectTransform. Drawn with
// mColor times the tint a selectable puts on it (press, disabled) times the group alpha; with
// mRaycastTarget it takes part in hit-testing (and blocks what lies below). A fade tween drives
// the colour's alpha.
class Graphic : public Component, public AlphaTarget {
public:
    static const FieldList& Fields();

    float Alpha() const override { return mColor.a; }
    void SetAlpha(float alpha) override { mColor.a = alpha; }
    glm::vec4 Color() const { return mColor; }
    void SetColor(glm::vec4 color) { mColor = color; }
    bool RaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool on);  // tells the layout, which keeps the list of hit-tested graphics
    // The tint a control puts on it, up to date (see Selectable::RefreshTints).
    glm::vec4 Tint() const;
    void SetTint(glm::vec4 tint) { mTint = tint; }

    // Appends the quads of this graphic for its laid-out rect, in `color` (tint and alpha applied).
    virtual void Populate(UiQuadSink& sink, const RectTransform& rect, glm::vec4 color) = 0;

    glm::vec4 mColor{1.0f};

private:
    bool mRaycastTarget = true;
    glm::vec4 mTint{1.0f};
};

}  // namespace engine
