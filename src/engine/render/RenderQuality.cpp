/*
 * Limits and stores the render scale for each axis, and holds the one RenderStats object that
 * drawing code counts into.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RenderQuality::SetRenderScale(float x, float y) {
    // NaN and infinity become 1; 0.05 becomes 0.1 and 2 becomes 1.
    auto clamp = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.1f, 1.0f) : 1.0f; };
    sScaleX = clamp(x);
    sScaleY = clamp(y);
}

RenderStats& RenderStats::Last() {
    static RenderStats stats;
    return stats;
}

}  // namespace engine
