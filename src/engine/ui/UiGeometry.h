#pragma once

#include <algorithm>
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle (reference pixels unless said otherwise).
struct UiRect {
    glm::vec2 mMin{0.0f};
    glm::vec2 mMax{0.0f};

    glm::vec2 Size() const { return mMax - mMin; }
    glm::vec2 Center() const { return (mMin + mMax) * 0.5f; }
    bool Empty() const { return !(mMax.x > mMin.x && mMax.y > mMin.y); }
    bool Contains(glm::vec2 p) const {
        return p.x >= mMin.x && p.x <= mMax.x && p.y >= mMin.y && p.y <= mMax.y;
    }
    UiRect Intersect(const UiRect& o) const { return {glm::max(mMin, o.mMin), glm::min(mMax, o.mMax)}; }
    bool operator==(const UiRect&) const = default;
};

// Scale then offset: how a node's local reference pixels reach the canvas. Rotation is not part
// of UI layout: rects stay axis-aligned.
struct UiAffine {
    glm::vec2 mScale{1.0f};
    glm::vec2 mOffset{0.0f};

    glm::vec2 Apply(glm::vec2 p) const { return p * mScale + mOffset; }
    glm::vec2 Inverse(glm::vec2 p) const {
        return {mScale.x != 0.0f ? (p.x - mOffset.x) / mScale.x : 0.0f,
                mScale.y != 0.0f ? (p.y - mOffset.y) / mScale.y : 0.0f};
    }
    UiRect Apply(const UiRect& r) const {
        glm::vec2 a = Apply(r.mMin), b = Apply(r.mMax);
        return {glm::min(a, b), glm::max(a, b)};
    }
    // This, then `child` inside it.
    UiAffine Then(const UiAffine& child) const { return {mScale * child.mScale, Apply(child.mOffset)}; }
    bool operator==(const UiAffine&) const = default;
};

}  // namespace engine
