#pragma once

#include <glm/glm.hpp>

namespace Kestrel {

// A critically damped spring towards `target`: `velocity` carries the state between frames,
// `smoothTime` is roughly the time to reach the target, no speed limit. It never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);

}  // namespace Kestrel
