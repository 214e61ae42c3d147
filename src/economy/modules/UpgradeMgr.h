#pragma once

#include <map>
#include <memory>
#include <vector>

#include "economy/modules/UpgradeInfo.h"
#include "framework/observable/Subject.h"
#include "framework/singleton/LogicSingleton.h"
#include "framework/util/FeatureSwitch.h"
#include "refdata/RefEnums.h"

namespace Kestrel {

// Levelled upgrades ("research"), one per row of the upgrade table, each raising one kind of bonus
// per level. Common upgrades cost cash and belong to one factory (or to all), epic ones cost
// diamonds. Two bonuses lengthen the boosts, one cheapens research and one enlarges the tips' cash
// gifts. The game keeps the module off; it is created only once something has switched it on.
class UpgradeMgr : public LogicSingleton<UpgradeMgr> {
public:
    using InfoList = std::vector<std::shared_ptr<UpgradeInfo>>;

    static inline FeatureSwitch IsEnabled;

    void Init() override;
    void Clear() {}

    // The summed bonus of a kind over the upgrades of that factory and those of every factory.
    float GetProfit(ProfitType profitType, int32_t facID) const;
    // The list window's rows: every epic upgrade, or the common ones of that very factory.
    InfoList GetTypeList(UpgradeType upgradeType, int32_t curFacID) const;
    // How many upgrades of that factory (or of all) could be bought now.
    int32_t GetCanUpgradeCount(int32_t facID) const;
    // After every level change: observers, LGEventResearchRefresh, the boost lengths.
    void OnItemLevelChange();

    // Every upgrade in table order, whatever its type.
    const InfoList& AllInfos() const { return mAllInfos; }

    std::map<UpgradeType, InfoList> upgradeDic;
    Subject mSubject;

private:
    InfoList mAllInfos;
    void InitDic();
    void ResetBoostLengths();
};

}  // namespace Kestrel
