/*
 * Runs the privacy dialog and a helper that can answer it without a player. Button handlers pass
 * the choice to the PlatformManager singleton, which keeps the agreement and the pointer to the
 * dialog on screen, and then the dialog destroys its own object. OnDestroy takes that pointer
 * back, so the shared state follows the dialog's life. The helper finds the dialog through the
 * same pointer, and the last function registers the layer's component classes by name.
 */
#include "adplatform/PrivacyPolicy.h"

#include "adplatform/MetaAdPluginDemo.h"
#include "adplatform/UiHelpers.h"

#include "adplatform/ScrollRectEx.h"

#include "adplatform/PlatformManager.h"
#include "adplatform/ScrollRectEx.h"
#include "adplatform/VersionLabels.h"
#include "adplatform/VideoBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace Kestrel {

void PrivacyPolicy::Awake() {
    auto bind = [this](const char* path, void (PrivacyPolicy::*handler)()) {
        // Names are looked up below "Panel/", so "btnAgree" becomes "Panel/btnAgree".
        // PrivacyAutoAgree::Update spells out that same path and has to change with it.
        engine::GameObject* child = gameObject()->Find(std::string("Panel/") + path);
        if (!child) return;
        if (auto* button = child->GetComponent<engine::Button>()) button->onClick.Add(this, handler);
    };
    bind("btnUserAgreement", &PrivacyPolicy::OnClickUserAgreement);
    bind("btnPrivacyPolicy", &PrivacyPolicy::OnClickPrivacyPolicy);
    bind("btnAgree", &PrivacyPolicy::OnClickAgree);
    bind("btnDisagree", &PrivacyPolicy::OnClickDisagree);
    bind("btnClose", &PrivacyPolicy::OnClickClose);
}

void PrivacyPolicy::OnClickUserAgreement() {
    PlatformManager::Instance()->ShowUserAgreement();
}

void PrivacyPolicy::OnClickPrivacyPolicy() {
    PlatformManager::Instance()->ShowPrivacyPolicy();
}

void PrivacyPolicy::OnClickAgree() {
    PlatformManager::Instance()->agreeAgreement();
    Close();
}

void PrivacyPolicy::OnClickDisagree() {
    PlatformManager::Instance()->adapter->exitGame();
    Close();
}

void PrivacyPolicy::OnClickClose() {
    Close();
}

void PrivacyPolicy::Close() {
    // Makes a second call harmless, for instance when two buttons are pressed before the object is
    // gone.
    if (!gameObject()->IsDestroyed()) engine::Scene::Active().Destroy(gameObject());
}

void PrivacyPolicy::OnDestroy() {
    // IsEnabled is asked first so that a dialog dying during shutdown does not reach for the
    // manager. The pointer is cleared only if it still names this dialog; one that has since been
    // set to another dialog stays.
    if (PlatformManager::IsEnabled() && PlatformManager::Instance()->mPrivacyDialog == gameObject())
        PlatformManager::Instance()->mPrivacyDialog = nullptr;
}

void PrivacyAutoAgree::Update() {
    if (!PlatformManager::IsEnabled()) return;
    engine::GameObject* dialog = PlatformManager::Instance()->mPrivacyDialog;
    if (!dialog || dialog->IsDestroyed()) return;
    auto* policy = dialog->GetComponentInChildren<PrivacyPolicy>(true);
    if (!policy) return;
    // Through the UI's routing, as a finger would, when the dialog has its button and a UI runs.
    engine::GameObject* agree = policy->gameObject()->Find("Panel/btnAgree");
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (ui && agree) {
        ui->Tap(agree);
        // A tap may not reach the button, so the stored agreement decides whether it worked. If
        // not, the handler is called directly below, and either way mAnswered grows by one per
        // dialog answered.
        if (PlatformManager::Instance()->HasAgreement()) {
            ++mAnswered;
            return;
        }
    }
    policy->OnClickAgree();
    ++mAnswered;
}

void RegisterAdPlatformComponents() {
    engine::RegisterUiComponents();  // the dialogs are UI templates
    engine::ComponentRegistry::Register<PrivacyPolicy>("PrivacyPolicy");
    engine::ComponentRegistry::Register<VideoBox>("VideoBox");
    engine::ComponentRegistry::Register<Version>("Version");
    engine::ComponentRegistry::Register<Auther>("Auther");
    engine::ComponentRegistry::Register<ScrollRectEx>("ScrollRectEx");
    engine::ComponentRegistry::Register<CustomScrollRectIndex>("CustomScrollRectIndex");
    engine::ComponentRegistry::Register<InputField>("InputField");
    engine::ComponentRegistry::Register<WebGLInput>("WebGLInput");
    engine::ComponentRegistry::Register<SetLogText>("SetLogText");
    engine::ComponentRegistry::Register<TouchIgnore>("TouchIgnore");
    engine::ComponentRegistry::Register<BoxAnimal>("BoxAnimal");
    engine::ComponentRegistry::Register<MetaAdPluginDemo>("MetaAdPluginDemo");
}

}  // namespace Kestrel
