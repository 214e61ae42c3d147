#pragma once

#include <cstdint>
#include <string>

#include "economy/coin/ICoin.h"
#include "economy/factory/FactoryModes.h"
#include "framework/singleton/OrnSingleton.h"

namespace Kestrel {

class CoinBean;

// The facade through which the ball world and the windows read and change the factory model. The
// launcher registers the factory data as income, factory and ball provider; a query whose provider
// is not registered logs an error and answers zero, false or empty.
class FactoryMgr : public OrnSingleton<FactoryMgr> {
public:
    void RegIncome(IModeIncome* income) { mIModeIncome = income; }
    void RegFactory(IModeFacory* factory) { mIModeFacory = factory; }
    void RegCoin(ICoin* coin) { mICoin = coin; }
    void RegHero(IModeHero* hero) { mIModeHero = hero; }

    double IncomeBasePerSec();
    int32_t CurFacID();
    bool mIsUnlock();
    bool mCanUnlock();
    bool UnlockCurWorld();
    CoinBean* mCoinBean();
    int32_t CurMaxHeroLevel();
    std::string CurMaxHeroShowPrefab();

    IModeIncome* mIModeIncome = nullptr;
    IModeFacory* mIModeFacory = nullptr;
    ICoin* mICoin = nullptr;
    IModeHero* mIModeHero = nullptr;
};

}  // namespace Kestrel
