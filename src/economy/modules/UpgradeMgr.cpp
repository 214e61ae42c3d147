/*
 * Builds the research upgrades from the table and answers sums, lists and counts over them. Init
 * fills the type map and the flat list with the same shared objects, so a level bought through one
 * is seen through the other. A level change has to be reported through OnItemLevelChange, which
 * tells the observers and works out the boost lengths again from the current levels.
 */
#include "economy/modules/UpgradeMgr.h"

#include "economy/boost/BufferMgr.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"

namespace Kestrel {

void UpgradeMgr::Init() {
    InitDic();
    ResetBoostLengths();
    IsEnabled = true;
}

void UpgradeMgr::InitDic() {
    for (const auto& [index, row] : RefUpgrade::cacheMap)
        if (row) {
            auto info = std::make_shared<UpgradeInfo>(row);
            upgradeDic[row->UpgradeType].push_back(info);
            mAllInfos.push_back(std::move(info));
        }
}

float UpgradeMgr::GetProfit(ProfitType profitType, int32_t facID) const {
    float sum = 0.0f;
    for (const auto& [type, list] : upgradeDic)
        for (const auto& info : list) {
            const RefUpgrade& row = *info->mRefUpgrade;
            // Rows with factory 0 count for every factory, so asking for factory 0 sums those rows
            // alone.
            if (row.ProfitType == profitType && (row.FactoryID == facID || row.FactoryID == 0))
                sum += info->Profit();
        }
    return sum;
}

UpgradeMgr::InfoList UpgradeMgr::GetTypeList(UpgradeType upgradeType, int32_t curFacID) const {
    engine::Log::Info("GetTypeList curFacID:{}", curFacID);
    auto it = upgradeDic.find(upgradeType);
    if (it == upgradeDic.end()) return {};
    if (upgradeType == UpgradeType::Epic) return it->second;
    if (upgradeType != UpgradeType::Common) return {};
    InfoList mine;
    // Rows of factory 0 are left out here, though GetProfit and GetCanUpgradeCount include them.
    for (const auto& info : it->second)
        if (info->mRefUpgrade->FactoryID == curFacID) mine.push_back(info);
    return mine;
}

int32_t UpgradeMgr::GetCanUpgradeCount(int32_t facID) const {
    int32_t count = 0;
    for (const auto& [type, list] : upgradeDic)
        for (const auto& info : list) {
            const int32_t owner = info->mRefUpgrade->FactoryID;
            // Each upgrade is held against the whole balance on its own: with 100 cash, two
            // upgrades at 80 count as 2.
            if ((owner == facID || owner == 0) && info->CanUpgrade().mSuccess) ++count;
        }
    return count;
}

void UpgradeMgr::OnItemLevelChange() {
    mSubject.Notify();
    EventManager::Broadcast(LGEventResearchRefresh());
    ResetBoostLengths();
}

void UpgradeMgr::ResetBoostLengths() {
    if (!BufferMgr::HasInstance()) return;
    // The two bonuses are minutes; only the upgrades of every factory lengthen the boosts.
    BufferMgr::Instance()->ResetMaxBoostTimeByAdd(GetProfit(ProfitType::BoostTime, 0) * 60.0f);
    BufferMgr::Instance()->ResetMaxAutoCollectTimeByAdd(GetProfit(ProfitType::AutoCollectTime, 0) * 60.0f);
}

}  // namespace Kestrel
