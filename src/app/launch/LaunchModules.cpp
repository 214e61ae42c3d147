/*
 * Turns optional modules on and reports which are on, through one table that pairs each name with
 * a pointer to its manager's own switch, so the state lives in the managers and no copy is kept
 * here.
 */
#include "app/launch/LaunchModules.h"

#include <algorithm>
#include <utility>

#include "economy/modules/AchievementMgr.h"
#include "economy/modules/MissionMgr.h"
#include "economy/modules/ShopMgr.h"
#include "economy/modules/SpinMgr.h"
#include "economy/modules/TipMgr.h"
#include "economy/modules/UpgradeMgr.h"

namespace Kestrel {

namespace {

// Each module's name and its manager's switch, in the order the launcher loads their tables.
const std::vector<std::pair<std::string, FeatureSwitch*>>& ModuleSwitches() {
    static const std::vector<std::pair<std::string, FeatureSwitch*>> switches{
        {"upgrade", &UpgradeMgr::IsEnabled}, {"tip", &TipMgr::IsEnabled},
        {"mission", &MissionMgr::IsEnabled}, {"achievement", &AchievementMgr::IsEnabled},
        {"shop", &ShopMgr::IsEnabled},       {"spin", &SpinMgr::IsEnabled}};
    return switches;
}

}  // namespace

void SwitchOnModules(const std::vector<std::string>& names) {
    // Switches are set and never cleared, so repeated calls add up.
    for (const auto& [name, enabled] : ModuleSwitches())
        if (std::find(names.begin(), names.end(), name) != names.end()) *enabled = true;
}

std::vector<std::string> SwitchedOnModules() {
    std::vector<std::string> on;
    // Table order decides the result: with only "shop" and "tip" on, it is "tip", "shop".
    for (const auto& [name, enabled] : ModuleSwitches())
        if (*enabled) on.push_back(name);
    return on;
}

}  // namespace Kestrel
