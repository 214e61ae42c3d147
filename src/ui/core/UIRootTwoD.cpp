/*
 * Maintains the root of the 2D UI: six canvases, one per window type, and the click sound for
 * buttons beneath them. A root enters service in Awake, which takes the shared sInstance and
 * subscribes to the global click event; OnDestroy undoes both. EnsureInstance returns the current
 * root or builds one in code. SortWindow then parents windows through CanvasOf, and World2UIWorld
 * converts scene positions into UI space.
 */
#include "ui/core/UIRootTwoD.h"

#include "economy/data/GameSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"

namespace Kestrel {

const engine::FieldList& UIRootTwoD::Fields() {
    static const engine::FieldList fields{
        {"normalCanvas", &UIRootTwoD::normalCanvas}, {"modalCanvas", &UIRootTwoD::modalCanvas},
        {"coinCanvas", &UIRootTwoD::coinCanvas},     {"modelUpCoinCanvas", &UIRootTwoD::modelUpCoinCanvas},
        {"tipCanvas", &UIRootTwoD::tipCanvas},       {"systemCanvas", &UIRootTwoD::systemCanvas},
        {"UICamera", &UIRootTwoD::UICamera},
    };
    return fields;
}

void UIRootTwoD::Awake() {
    // A second root returns before subscribing, so mHearsClicks stays false and its OnDestroy
    // leaves the first root's handler and pointer alone.
    if (sInstance && sInstance != this) {
        engine::Log::Warn(" UIRoot2D Already Awaked !!! ");
        engine::Scene::Active().Destroy(gameObject());
        return;
    }
    sInstance = this;
    engine::Button::AnyClick().Add(this, &UIRootTwoD::OnButtonClick);
    mHearsClicks = true;
}

void UIRootTwoD::OnDestroy() {
    if (mHearsClicks) engine::Button::AnyClick().Remove(this, &UIRootTwoD::OnButtonClick);
    mHearsClicks = false;
    if (sInstance == this) sInstance = nullptr;
}

// Climbs from the button through its parents; a button outside this root runs out of parents and
// makes no sound.
void UIRootTwoD::OnButtonClick(engine::Button& button) {
    // Only the game's windows: the ad layer's dialogs and overlays have canvases of their own.
    for (const engine::GameObject* at = button.gameObject(); at; at = at->Parent())
        if (at == gameObject()) return GameSounds::Play(GameSounds::kClick);
}

UIRootTwoD* UIRootTwoD::EnsureInstance() {
    if (sInstance) return sInstance;
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    // The order is shared with WindowType and the assignments below: index 3 is ModalUpCoins, gets
    // sort order 400 and ends in modelUpCoinCanvas.
    static constexpr const char* kNames[] = {"NormalCanvas",      "ModalCanvas", "CoinCanvas",
                                             "ModalUpCoinCanvas", "TipCanvas",   "SystemCanvas"};
    engine::GameObject* canvases[6] = {};
    for (int i = 0; i < 6; ++i) {
        canvases[i] = engine::GameObject::Create(kNames[i], root);
        canvases[i]->SetLayer(engine::UiSpace::kUiLayer);
        canvases[i]->AddComponent<engine::RectTransform>();
        // Layers draw in the order of the window types, each well apart from the next.
        canvases[i]->AddComponent<engine::Canvas>()->SetSortOrder(100 * (i + 1));
    }
    auto* ui = root->AddComponent<UIRootTwoD>();
    ui->normalCanvas = canvases[0];
    ui->modalCanvas = canvases[1];
    ui->coinCanvas = canvases[2];
    ui->modelUpCoinCanvas = canvases[3];
    ui->tipCanvas = canvases[4];
    ui->systemCanvas = canvases[5];
    // If Awake has not run yet, the root is published here; a later Awake finds itself in
    // sInstance and still goes on to subscribe.
    if (!sInstance) sInstance = ui;
    return sInstance;
}

engine::GameObject* UIRootTwoD::CanvasOf(WindowType type) const {
    switch (type) {
        case WindowType::Normal:
            return normalCanvas;
        case WindowType::Modal:
            return modalCanvas;
        case WindowType::Coins:
            return coinCanvas;
        case WindowType::ModalUpCoins:
            return modelUpCoinCanvas;
        case WindowType::Tips:
            return tipCanvas;
        case WindowType::System:
            return systemCanvas;
    }
    return nullptr;
}

void UIRootTwoD::SortWindow(engine::Transform* trans, WindowType type) {
    engine::GameObject* canvas = CanvasOf(type);
    if (!trans || !canvas) return;  // a value outside the layers leaves the window where it is
    trans->gameObject()->SetParent(canvas, false);
}

void UIRootTwoD::BringToFront(engine::GameObject* window) {
    if (window) window->SetAsLastSibling();
}

glm::vec3 UIRootTwoD::World2UIWorld(const glm::vec3& world) const {
    // The scene camera drawn first is the one looking at the board.
    const engine::Camera* main = nullptr;
    // The lowest depth wins, and the strict comparison keeps the first camera found when depths
    // are equal.
    for (const engine::Camera* camera : engine::Camera::All())
        if (camera->IsActiveAndEnabled() && (!main || camera->mDepth < main->mDepth)) main = camera;
    const engine::UiSpace space = engine::UiSpace::Current();
    const glm::vec2 canvasSize = space.CanvasSize();
    // The centre is the result when no camera is active. Half the size is subtracted below to get
    // an offset from the centre: on a 1000 by 2000 canvas, (600, 1000) becomes (100, 0).
    glm::vec2 canvasPoint = canvasSize * 0.5f;
    if (main) canvasPoint = space.WindowToCanvas(main->WorldToScreenPoint(world, space.WindowSize()));
    if (!normalCanvas) return glm::vec3(space.CanvasToWorld(canvasPoint), 0.0f);
    // The canvas maps reference pixels about its centre to UI world units.
    return normalCanvas->transform().TransformPoint(glm::vec3(canvasPoint - canvasSize * 0.5f, 0.0f));
}

}  // namespace Kestrel
