/*
 * Finds where a camera of fixed rotation must stand so that a box fills a window rectangle, by
 * projecting, measuring the error and correcting until it is small. FitBoxInRect comes first and
 * settles follow point, distance and orthographic size; SlideToEdge takes that result and moves
 * just the follow point. Both measure with ProjectBox, in window pixels, and work on a copy of the
 * caller's view.
 */
#include "framework/camera/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrel {

ScreenRect ProjectBox(const CameraView& view, const glm::vec3& min, const glm::vec3& max,
                      float* nearestDepth) {
    ScreenRect r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    float nearest = std::numeric_limits<float>::max();
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the corner: i = 5 is binary 101 and gives max.x, min.y,
        // max.z.
        const glm::vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        const glm::vec3 p = view.WorldToScreen(corner);
        r.mLeft = std::min(r.mLeft, p.x);
        r.mRight = std::max(r.mRight, p.x);
        r.mTop = std::min(r.mTop, p.y);
        r.mBottom = std::max(r.mBottom, p.y);
        nearest = std::min(nearest, p.z);
    }
    if (nearestDepth) *nearestDepth = nearest;
    return r;
}

FrameFit FitBoxInRect(const CameraView& lens, const glm::vec3& min, const glm::vec3& max,
                      const ScreenRect& target, float distance) {
    FrameFit fit;
    const glm::vec3 size = max - min;
    // The size tests are negated comparisons so that NaN fails them too. The fit returned here has
    // mOk false, which callers must test before using the rest.
    if (!(target.Width() > 1.0f && target.Height() > 1.0f) || !(lens.mWidth > 0.0f && lens.mHeight > 0.0f) ||
        !std::isfinite(size.x + size.y + size.z) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)
        return fit;

    CameraView view = lens;
    const glm::vec3 centre = (min + max) * 0.5f;
    const float extent = std::max(glm::length(size), 0.01f);
    glm::vec3 follow = centre;
    distance = std::isfinite(distance) && distance > 0.0f ? distance : extent * 2.0f;
    float orthoSize = std::max(lens.mOrthographicSize, 0.01f);
    const float tanHalf = std::tan(glm::radians(std::clamp(lens.mFieldOfView, 0.01f, 179.0f)) * 0.5f);
    const float targetX = (target.mLeft + target.mRight) * 0.5f;
    const float targetY = (target.mTop + target.mBottom) * 0.5f;

    // Each round scales the view so the box's image matches the rectangle and slides the camera
    // across so its image is centred; perspective makes one round inexact, a few settle it.
    for (int round = 0; round < 60; ++round) {
        view.mOrthographicSize = orthoSize;
        view.mPosition = follow - view.Forward() * distance;
        float nearest = 0.0f;
        const ScreenRect image = ProjectBox(view, min, max, &nearest);
        const float depth = glm::dot(centre - view.mPosition, view.Forward());
        if (!view.mOrthographic && nearest < extent * 0.05f) {  // a corner behind or at the camera
            distance += extent;
            continue;
        }
        // The tighter side decides: a 300x900 image in a 600x600 target gives max(0.5, 1.5) = 1.5,
        // so the view must show 1.5 times as much.
        const float scale = std::max(image.Width() / target.Width(), image.Height() / target.Height());
        const float dx = targetX - (image.mLeft + image.mRight) * 0.5f;
        const float dy = targetY - (image.mTop + image.mBottom) * 0.5f;
        if (std::abs(scale - 1.0f) < 1e-5f && std::abs(dx) < 0.01f && std::abs(dy) < 0.01f) {
            fit.mOk = true;
            break;
        }
        // Turns the pixel error into world units at the box centre's depth. With height 1000 and
        // orthographic size 5 a unit is 100 pixels, so dx = 50 moves the follow point 0.5 to the
        // left, which shifts the image right.
        const float pixelsPerUnit =
            view.mOrthographic ? view.mHeight / (2.0f * orthoSize) : view.mHeight / (2.0f * tanHalf * depth);
        follow += view.Right() * (-dx / pixelsPerUnit) + view.Up() * (dy / pixelsPerUnit);
        // Distance does not change the size of an orthographic image, so the lens size scales
        // instead. For perspective, depth 20 and scale 1.5 add 10, giving depth 30. The floors
        // keep one round from collapsing the view.
        if (view.mOrthographic)
            orthoSize *= std::max(scale, 1e-3f);
        else
            distance += depth * (std::max(scale, 0.05f) - 1.0f);
    }
    if (!fit.mOk) {  // close enough when the last round left less than a pixel
        // The last round's correction has not been projected yet, so it is measured here.
        view.mOrthographicSize = orthoSize;
        view.mPosition = follow - view.Forward() * distance;
        const ScreenRect image = ProjectBox(view, min, max);
        fit.mOk = image.mLeft >= target.mLeft - 1.0f && image.mRight <= target.mRight + 1.0f &&
                  image.mTop >= target.mTop - 1.0f && image.mBottom <= target.mBottom + 1.0f;
    }
    fit.mFollow = follow;
    fit.mDistance = distance;
    fit.mOrthographicSize = orthoSize;
    return fit;
}

glm::vec3 SlideToEdge(const CameraView& lens, const FrameFit& fit, const glm::vec3& min, const glm::vec3& max,
                      const ScreenRect& target, bool alignTop) {
    CameraView view = lens;
    view.mOrthographicSize = fit.mOrthographicSize;
    glm::vec3 follow = fit.mFollow;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Moving the follow point up moves the image down by about the pixels per unit at the box's
    // depth; perspective makes that inexact, so a few rounds settle it to a fraction of a pixel.
    for (int round = 0; round < 12; ++round) {
        view.mPosition = follow - view.Forward() * fit.mDistance;
        const ScreenRect image = ProjectBox(view, min, max);
        const float error = alignTop ? image.mTop - target.mTop : image.mBottom - target.mBottom;
        if (std::abs(error) < 0.05f) break;
        // A trial step of one unit measures how many pixels the edge moves. With error 30 and
        // perUnit 60 the follow point goes down by 0.5.
        const glm::vec3 probe = follow + up;
        view.mPosition = probe - view.Forward() * fit.mDistance;
        const ScreenRect moved = ProjectBox(view, min, max);
        const float perUnit = alignTop ? moved.mTop - image.mTop : moved.mBottom - image.mBottom;
        // Looking straight up or down, the slide hardly moves the image, and dividing by that
        // would throw the follow point far off.
        if (!(std::abs(perUnit) > 1e-4f)) break;
        follow -= up * (error / perUnit);
    }
    return follow;
}

}  // namespace Kestrel
