#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

// A drawing surface for the UI under it. A canvas with no canvas above it covers the whole window
// (its RectTransform is sized to the canvas by the layout) and is drawn as one layer: layers go in
// ascending sort order, equal orders in scene order. A canvas inside another one is laid out and
// drawn as part of that one.
class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;
    static const FieldList& Fields();
    // A root canvas has nothing above it that the layout watches: it says when it comes or goes.
    void OnEnable() override;
    void OnDisable() override;

    int SortOrder() const { return mSortOrder; }
    void SetSortOrder(int order);  // tells the layout, which keeps the canvases in order
    // Every live canvas, in creation order (active or not).
    static const std::vector<Canvas*>& All();

private:
    int mSortOrder = 0;
};

}  // namespace engine
