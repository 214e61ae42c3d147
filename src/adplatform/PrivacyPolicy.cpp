#include "adplatform/PrivacyPolicy.h"

#include "adplatform/PlatformManager.h"
#include "adplatform/VideoBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/TemplateRegistry.h"

namespace Kestrel {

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
    if (!gameObject()->IsDestroyed()) engine::Scene::Active().Destroy(gameObject());
}

void PrivacyPolicy::OnDestroy() {
    if (PlatformManager::IsEnabled() && PlatformManager::Instance()->mPrivacyDialog == gameObject())
        PlatformManager::Instance()->mPrivacyDialog = nullptr;
}

void PrivacyAutoAgree::Update() {
    if (!PlatformManager::IsEnabled()) return;
    engine::GameObject* dialog = PlatformManager::Instance()->mPrivacyDialog;
    if (!dialog || dialog->IsDestroyed()) return;
    if (auto* policy = dialog->GetComponentInChildren<PrivacyPolicy>(true)) {
        policy->OnClickAgree();
        ++mAnswered;
    }
}

void RegisterAdPlatformComponents() {
    engine::ComponentRegistry::Register<PrivacyPolicy>("PrivacyPolicy");
    engine::ComponentRegistry::Register<VideoBox>("VideoBox");
}

}  // namespace Kestrel
