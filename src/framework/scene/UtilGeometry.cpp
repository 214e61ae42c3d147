/*
 * Projects a point onto a segment, and averages points in double precision to limit rounding over
 * many of them.
 */
#include "framework/scene/UtilGeometry.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Kestrel::Util {

glm::vec3 NearestPointToLine(const glm::vec3& lineStart, const glm::vec3& lineEnd, const glm::vec3& point) {
    const glm::vec3 line = lineEnd - lineStart;
    const float lengthSq = glm::dot(line, line);
    // Written negated so that a NaN length returns here too.
    if (!(lengthSq > 0.0f)) return lineStart;
    // On a segment from x 0 to 10, a point at x 15 gives 150 / 100 = 1.5, clamped to 1, the end.
    const float t = std::clamp(glm::dot(point - lineStart, line) / lengthSq, 0.0f, 1.0f);
    return lineStart + line * t;
}

glm::vec3 PointsCenter(std::span<const glm::vec3> points) {
    if (points.empty()) return glm::vec3(0.0f);
    glm::dvec3 sum(0.0);
    for (const glm::vec3& p : points)
        sum += glm::dvec3(p);
    return glm::vec3(sum / double(points.size()));
}

}  // namespace Kestrel::Util
