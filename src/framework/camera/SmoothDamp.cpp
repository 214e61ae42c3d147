/*
 * Advances a value and its velocity by one frame towards a target. Nothing is kept here between
 * calls, so the caller must hand back the same velocity each frame. The scalar and vector
 * overloads share the step and differ in how they detect passing the target.
 */
#include "framework/camera/SmoothDamp.h"

#include <algorithm>

namespace Kestrel {

namespace {

// The spring's decay over one frame, from a polynomial that stays close to exp(-x) for small x.
float Decay(float omega, float deltaTime) {
    // With smoothTime 0.1 and deltaTime 0.05, omega is 20 and x is 1, giving 1 / 2.715 = 0.368.
    const float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    deltaTime = std::max(1e-6f, deltaTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);
    const float change = current - target;
    // Needs the old velocity, so it comes before the update below.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {  // passed the target: stop on it
        output = target;
        velocity = 0.0f;
    }
    return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    deltaTime = std::max(1e-6f, deltaTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // A positive dot product means the output lies beyond the target along the line of travel;
    // sideways drift alone does not trigger the stop.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

}  // namespace Kestrel
