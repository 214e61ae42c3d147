/*
 * Puts a pooled model into a container and keeps the container turning, for windows that need a
 * display model without a full slot. The caller keeps the returned pointer and recycles the model
 * itself, as MainWindow does when the hero level changes.
 */
#include "ui/windows/ModelSpin.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenDriver.h"
#include "framework/pool/ObjectPool.h"
#include "framework/scene/UtilScene.h"

namespace Kestrel {

namespace {
constexpr int kUiLayer = 5;
}

engine::GameObject* ShowSpinningModel(engine::GameObject* container, const std::string& path) {
    if (!container) return nullptr;
    engine::GameObject* model = ObjectPool::Instance()->Get(path, container, true);
    // Without a model the container is still reset and turned, and the caller gets null.
    if (model) {
        Util::SetLayerRecursively(model, kUiLayer);
        model->transform().SetLocalPosition(glm::vec3(0.0f));
        model->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        model->transform().SetLocalScale(glm::vec3(1.0f));
    }
    engine::Transform* spin = &container->transform();
    if (engine::TweenDriver* tweens = engine::TweenDriver::Current()) {
        // Ends the spin of an earlier call on this container; otherwise two rotations would add
        // up.
        tweens->Kill(spin);
        spin->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // One full turn in 5 seconds is 72 degrees per second. Incremental loops without easing
        // keep that speed steady across the seam.
        tweens->LocalRotateBy(spin, glm::vec3(0.0f, 360.0f, 0.0f), 5.0f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
    return model;
}

}  // namespace Kestrel
