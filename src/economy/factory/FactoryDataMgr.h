#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include "framework/util/FeatureSwitch.h"

#include "economy/coin/ICoin.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FactoryModes.h"
#include "framework/save/CfgKeys.h"
#include "framework/singleton/LogicSingleton.h"
#include "refdata/CheckResult.h"

namespace Kestrel {

struct UIEventSummonHeroByAD;
struct UIEventHeroSelected;
struct UIEventEnterNextWorld;

// The factory model: every factory made so far, which one is shown, navigation between them and
// the two ways of unlocking one. Factory objects are made on first request and live for the run.
class FactoryDataMgr : public LogicSingleton<FactoryDataMgr>,
                       public IModeIncome,
                       public IModeFacory,
                       public ICoin,
                       public IModeHero {
public:
    static inline FeatureSwitch IsEnabled;

    void Init() override;
    void LogicUpdate();

    // The factory object of `facID`, made on first request; none below 1 or without a table row.
    FactoryInfo* FactoryOfID(int32_t facID);
    FactoryInfo* CurFactoryInfo() { return FactoryOfID(CurFacID()); }

    // Navigation. NextFactor moves one factory on or back; callers offer the move only when
    // IsShowNext / IsShowPre allow it, and a move past the bounds is refused with an error.
    bool IsShowPre();
    bool IsShowNext();
    bool IsShowUnlock();
    void NextFactor(bool isNext);

    // Unlocking: through the global cash (the new-world window), or through the previous factory's
    // own account (the main window's unlock button in the new key mode).
    double UnlockCost(int32_t facID) const;
    CheckResult CanUnlockByGlobal(int32_t facID);
    bool TryUnlockByGlobal(int32_t facID);
    CheckResult CanUnlock(int32_t facID);
    bool TryUnlock(int32_t facID);
    bool UnlockAndEnter(int32_t facID);

    // IModeFacory
    int32_t CurFacID() override { return mKeyCurFacID->Val(); }
    bool mIsUnlock() override;
    bool mCanUnlock() override { return CanUnlockByGlobal(CurFacID()).mSuccess; }
    bool UnlockCurWorld() override;
    // IModeIncome
    double IncomeBasePerSec() override;
    double IncomePerSec() { return IncomeBasePerSec(); }
    // IModeHero
    int32_t CurMaxHeroLevel() override;
    std::string CurMaxHeroShowPrefab() override;
    // ICoin: the current factory's own account.
    CoinBean* mCoinBean() override;

    // The room the main window leaves for a banner ad: 224112 / screen height while it shows.
    float mBannerHeight();
    int32_t mHeroSkin() const { return mKeyHeroSkin->Val(); }
    void SetHeroSkin(int32_t skin) { mKeyHeroSkin->SetVal(skin); }

    std::map<int32_t, std::unique_ptr<FactoryInfo>> mFactoryDic;
    std::unique_ptr<IntCfgKey> mKeyCurFacID;
    int32_t MaxFactoryID = std::numeric_limits<int32_t>::max();
    int32_t MinFactoryID = 1;
    std::unique_ptr<IntCfgKey> mKeyHeroSkin;

private:
    void CheckShownFactory();
    void SetCurFacID(int32_t facID);
    void OnSummonHeroByAD(const UIEventSummonHeroByAD& e);
    void OnHeroSelected(const UIEventHeroSelected& e);
    void OnEnterNextWorld(const UIEventEnterNextWorld& e);
};

}  // namespace Kestrel
