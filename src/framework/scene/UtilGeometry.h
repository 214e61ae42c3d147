#pragma once

#include <span>

#include <glm/vec3.hpp>

namespace Kestrel::Util {

// The point of the segment from `lineStart` to `lineEnd` nearest to `point`; `lineStart` when the
// segment has no length.
glm::vec3 NearestPointToLine(const glm::vec3& lineStart, const glm::vec3& lineEnd, const glm::vec3& point);

// The mean of the points (their centre of mass with equal weights); the origin when there are none.
glm::vec3 PointsCenter(std::span<const glm::vec3> points);

}  // namespace Kestrel::Util
