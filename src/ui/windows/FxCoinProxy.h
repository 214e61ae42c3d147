#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace Kestrel {

// One coin of the fly effect: bursts out around its start, waits to be collected, then flies into
// the counter and goes back to the pool.
class FxCoinProxy : public engine::Component {
public:
    void SetData(const std::string& icon);
    void Spawn(const glm::vec3& spawnPos, const glm::vec3& targetPos, float radius, float size);
    void Collect();
    // A coin touched while it waits is collected at once.
    void PointerEnter();
    void ClearData();

    engine::Image* imgCoin = nullptr;
    glm::vec3 spawnPos{0.0f};
    glm::vec3 flyPos{0.0f};
    glm::vec3 targetPos{0.0f};
    engine::Tween tweener;
    bool canCollect = false;
    float speed = 5.0f;
};

}  // namespace Kestrel
