/*
 * Forwards each query to the provider registered for it and turns a missing provider into a logged
 * error and a neutral answer. The pointers are stored without ownership, so a provider has to
 * outlive its registration, and registration has to come before the first query that matters.
 */
#include "economy/factory/FactoryMgr.h"

#include "framework/log/OrnLog.h"

namespace Kestrel {

namespace {
template <class Provider>
Provider* Need(Provider* provider, const char* what) {
    if (!provider) OrnLog::LogError("FactoryMgr", what, "is not registered");
    return provider;
}
}  // namespace

double FactoryMgr::IncomeBasePerSec() {
    auto* p = Need(mIModeIncome, "mIModeIncome");
    return p ? p->IncomeBasePerSec() : 0.0;
}

int32_t FactoryMgr::CurFacID() {
    auto* p = Need(mIModeFacory, "mIModeFacory");
    return p ? p->CurFacID() : 0;
}

bool FactoryMgr::mIsUnlock() {
    auto* p = Need(mIModeFacory, "mIModeFacory");
    return p && p->mIsUnlock();
}

bool FactoryMgr::mCanUnlock() {
    auto* p = Need(mIModeFacory, "mIModeFacory");
    return p && p->mCanUnlock();
}

bool FactoryMgr::UnlockCurWorld() {
    auto* p = Need(mIModeFacory, "mIModeFacory");
    return p && p->UnlockCurWorld();
}

CoinBean* FactoryMgr::mCoinBean() {
    auto* p = Need(mICoin, "mICoin");
    return p ? p->mCoinBean() : nullptr;
}

// Without a provider the answer is 1, not 0, the same level a factory without balls reports.
int32_t FactoryMgr::CurMaxHeroLevel() {
    auto* p = Need(mIModeHero, "mIModeHero");
    return p ? p->CurMaxHeroLevel() : 1;
}

std::string FactoryMgr::CurMaxHeroShowPrefab() {
    auto* p = Need(mIModeHero, "mIModeHero");
    return p ? p->CurMaxHeroShowPrefab() : std::string();
}

}  // namespace Kestrel
