#pragma once

#include <memory>
#include <string>

#include "framework/save/CfgKeys.h"
#include "refdata/CheckResult.h"
#include "refdata/tables/RefUpgrade.h"

namespace Kestrel {

// One upgrade of the research list: its table row and the levels bought (saved).
class UpgradeInfo {
public:
    explicit UpgradeInfo(std::shared_ptr<const RefUpgrade> refUpgrade);

    int32_t Level() const { return mLevel->Val(); }
    bool IsMax() const { return mRefUpgrade->Max <= Level(); }
    float LvProgress() const;
    // The bonus bought so far: the row's step times the level.
    float Profit() const { return mRefUpgrade->Profit * float(Level()); }

    // The price of the next level: diamonds for an epic upgrade, cash for a common one.
    double UpCost() const;
    // Fail_MAX at the top level (before any balance is looked at); otherwise whether the balance
    // covers UpCost.
    CheckResult CanUpgrade() const;
    // Cash is short, so the list offers the level for a video instead.
    bool CanFreeUpgradeCount() const;
    // Pays UpCost and raises the level; the caller checked CanUpgrade.
    void Upgrade();
    // One more level (also the reward of a watched video), then the change notice.
    void OnSuccessUpgrade();
    // The bonus at that level as the list shows it: "+5%", "+1.5 min", "-10%".
    std::string GetProfitStr(int32_t level) const;

    std::shared_ptr<const RefUpgrade> mRefUpgrade;
    std::unique_ptr<IntCfgKey> mLevel;
};

}  // namespace Kestrel
