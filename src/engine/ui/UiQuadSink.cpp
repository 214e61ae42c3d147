/*
 * Maps a local rect to the canvas, clips it, and appends the visible part as a window-pixel quad
 * with matching texture coordinates.
 */
#include "engine/ui/UiQuadSink.h"

#include <cmath>

namespace engine {

void UiQuadSink::Add(const UiRect& local, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::vec4 color,
                     const TextureData* texture) {
    if (local.Empty() || color.a <= 0.0f) return;
    UiRect full = mToCanvas.Apply(local);
    UiRect shown = mClip ? full.Intersect(*mClip) : full;
    if (shown.Empty()) return;
    // Texture coordinates at the shown rect's edges, by where the edges sit in the full rect.
    const glm::vec2 size = full.Size();
    // For a full rect from 0 to 100 clipped to start at 25, u begins a quarter of the way along.
    auto u = [&](float x) {
        return uvTopLeft.x + (uvBottomRight.x - uvTopLeft.x) * (x - full.mMin.x) / size.x;
    };
    auto v = [&](float y) {
        return uvTopLeft.y + (uvBottomRight.y - uvTopLeft.y) * (full.mMax.y - y) / size.y;
    };
    UiQuad q;
    // Canvas y points up and window y down, so the top-left corner pairs minimum x with maximum y.
    q.mMin = mSpace.CanvasToWindow({shown.mMin.x, shown.mMax.y});
    q.mMax = mSpace.CanvasToWindow({shown.mMax.x, shown.mMin.y});
    q.mUvMin = {u(shown.mMin.x), v(shown.mMax.y)};
    q.mUvMax = {u(shown.mMax.x), v(shown.mMin.y)};
    q.mColor = color;
    q.mTexture = texture;
    mOut.push_back(q);
}

float UiQuadSink::PixelScale() const {
    return std::abs(mToCanvas.mScale.y) * mSpace.Scale();
}

}  // namespace engine
