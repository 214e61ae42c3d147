/*
 * Chooses which optional tables are loaded by checking each module's switch, so a module that is
 * off costs no loading.
 */
#include "app/launch/LaunchTables.h"

#include "economy/modules/AchievementMgr.h"
#include "economy/modules/MissionMgr.h"
#include "economy/modules/ShopMgr.h"
#include "economy/modules/SpinMgr.h"
#include "economy/modules/TipMgr.h"
#include "economy/modules/UpgradeMgr.h"
#include "refdata/RefDataLoaders.h"
#include "refdata/tables/RefAchievement.h"
#include "refdata/tables/RefMission.h"
#include "refdata/tables/RefShop.h"
#include "refdata/tables/RefSpin.h"
#include "refdata/tables/RefTipGift.h"
#include "refdata/tables/RefTipGuide.h"
#include "refdata/tables/RefTipNew.h"
#include "refdata/tables/RefUpgrade.h"

namespace Kestrel {

// The switches are read at the moment of the call, so they must be set by then; LaunchBase does
// this through OnPreInit. It only appends, leaving loaders already in the list in place, and
// InitRefDatas runs them in this order.
void AppendFeatureTableLoaders(std::vector<engine::Routine>& co_list) {
    if (UpgradeMgr::IsEnabled) co_list.push_back(RefDataLoaders::Load<RefUpgrade>());
    // One switch covers three tables here, so they are loaded or left out together.
    if (TipMgr::IsEnabled) {
        co_list.push_back(RefDataLoaders::Load<RefTipGift>());
        co_list.push_back(RefDataLoaders::Load<RefTipGuide>());
        co_list.push_back(RefDataLoaders::Load<RefTipNew>());
    }
    if (MissionMgr::IsEnabled) co_list.push_back(RefDataLoaders::Load<RefMission>());
    if (AchievementMgr::IsEnabled) co_list.push_back(RefDataLoaders::Load<RefAchievement>());
    if (ShopMgr::IsEnabled) co_list.push_back(RefDataLoaders::Load<RefShop>());
    if (SpinMgr::IsEnabled) co_list.push_back(RefDataLoaders::Load<RefSpin>());
}

}  // namespace Kestrel
