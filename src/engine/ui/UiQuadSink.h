#pragma once

#include <vector>

#include "engine/render/TextureData.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSpace.h"

namespace engine {

// Turns rects in a node's local reference pixels into window-pixel quads of the draw list,
// clipped by the masks above the node (the UVs follow the clip, so nothing is stretched).
class UiQuadSink {
public:
    UiQuadSink(std::vector<UiQuad>& out, const UiSpace& space, const UiAffine& toCanvas, const UiRect* clip)
        : mOut(out), mSpace(space), mToCanvas(toCanvas), mClip(clip) {}

    // `uvTopLeft` and `uvBottomRight` are texture coordinates (v down, row 0 at the top of the
    // image) of the rect's top-left and bottom-right corners.
    void Add(const UiRect& local, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::vec4 color,
             const TextureData* texture);
    void Add(const UiRect& local, glm::vec4 color) {
        Add(local, glm::vec2(0.0f), glm::vec2(1.0f), color, nullptr);
    }

    // Window pixels per local reference pixel, vertically (for choosing how fine to tessellate).
    float PixelScale() const;
    const UiSpace& Space() const { return mSpace; }

private:
    std::vector<UiQuad>& mOut;
    const UiSpace& mSpace;
    UiAffine mToCanvas;
    const UiRect* mClip;
};

}  // namespace engine
