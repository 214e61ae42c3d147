#pragma once

#include <array>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "ui/core/WindowInfo.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace Kestrel {

// The root of the 2D UI: one canvas per window layer, later ones drawn above earlier ones. Every
// click a button of its windows acts on sounds the game's click (the windows wire none of their own).
class UIRootTwoD : public engine::Component {
public:
    static const engine::FieldList& Fields();
    // The first root woken; nullptr before any.
    static UIRootTwoD* Instance() { return sInstance; }
    // The root, built in code with its six canvases when no template made one.
    static UIRootTwoD* EnsureInstance();

    void Awake() override;
    void OnDestroy() override;
    // Any button's click: the click sound when the button is one of this root's.
    void OnButtonClick(engine::Button& button);

    // Parents a window under the canvas of its type, keeping its local placement.
    void SortWindow(engine::Transform* trans, WindowType type);
    engine::GameObject* CanvasOf(WindowType type) const;
    // Puts a window last among its siblings, so it draws on top of its layer.
    static void BringToFront(engine::GameObject* window);
    // The point of the normal canvas's plane under a world position (for UI effects that start at
    // a scene object).
    glm::vec3 World2UIWorld(const glm::vec3& world) const;

    engine::GameObject* normalCanvas = nullptr;
    engine::GameObject* modalCanvas = nullptr;
    engine::GameObject* coinCanvas = nullptr;
    engine::GameObject* modelUpCoinCanvas = nullptr;
    engine::GameObject* tipCanvas = nullptr;
    engine::GameObject* systemCanvas = nullptr;
    engine::GameObject* UICamera = nullptr;

private:
    bool mHearsClicks = false;
    static inline UIRootTwoD* sInstance = nullptr;
};

}  // namespace Kestrel
