#pragma once

#include <cstdint>
#include <string>

namespace Kestrel {

// The views of the factory model that windows and other managers use through FactoryMgr, so they
// need not know the model's class.
class IModeIncome {
public:
    virtual ~IModeIncome() = default;
    virtual double IncomeBasePerSec() = 0;
};

class IModeFacory {
public:
    virtual ~IModeFacory() = default;
    virtual int32_t CurFacID() = 0;
    virtual bool mIsUnlock() = 0;
    virtual bool mCanUnlock() = 0;
    virtual bool UnlockCurWorld() = 0;
};

class IModeHero {
public:
    virtual ~IModeHero() = default;
    virtual int32_t CurMaxHeroLevel() = 0;
    virtual std::string CurMaxHeroShowPrefab() = 0;
};

}  // namespace Kestrel
