#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/input/PointerEvent.h"

namespace engine {
class Collider;
}

namespace Kestrel {

// What a pick ray hit.
struct RaycastHit {
    engine::Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

// A tester's tool: with the debug switch on, a press on a ball makes the camera follow that ball.
class BallUserDrag : public engine::Component {
public:
    RaycastHit mHit;
    float mCheckDis = 1000.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A scene pointer event (one that no window took).
    void OnScenePointer(const engine::PointerEvent& e);
    // Casts the ray through window pixel (x, y) of the main camera against the balls' layer;
    // on a hit the camera follows the hit object. Whether it hit.
    bool Pick(float x, float y);

    // The nearest collider of an active object on `layer` that the ray meets within `maxDistance`.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layer,
                        RaycastHit& hit);

private:
    bool mPressed = false;
    glm::vec2 mPressAt{0.0f};
};

}  // namespace Kestrel
