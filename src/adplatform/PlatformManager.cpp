#include "adplatform/PlatformManager.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace Kestrel {

namespace {
constexpr const char* kAgreementKey = "agreeUserAgreement";
}

void PlatformManager::showFirstStartTip() {
    engine::Log::Info("不需要隐私协议");
    engine::SettingsStore::Instance().SetInt(kAgreementKey, 1);
}

bool PlatformManager::HasAgreement() const {
    return engine::SettingsStore::Instance().GetInt(kAgreementKey, 0) != 0;
}

engine::Routine PlatformManager::waitAgreement() {
    while (!HasAgreement())
        co_await engine::WaitForNextFrame{};
}

}  // namespace Kestrel
