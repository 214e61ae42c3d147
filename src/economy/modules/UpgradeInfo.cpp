/*
 * Prices, checks and carries out the levels of one upgrade row. Epic rows cost diamonds and Common
 * rows cost coins, and both prices depend on the current level. Upgrade checks neither the maximum
 * nor the balance, so CanUpgrade has to be asked first. Payment ends in OnSuccessUpgrade, which
 * raises the level and tells UpgradeMgr; called directly, it raises the level without payment.
 */
#include "economy/modules/UpgradeInfo.h"

#include <cmath>

#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/modules/UpgradeMgr.h"
#include "framework/format/NumberText.h"
#include "framework/numbers/Util.h"

namespace Kestrel {

namespace {
std::string LevelKey(int32_t index) {
    // The level is tied to the row's Index: two rows with the same Index would share one level,
    // and a renumbered row would read another key.
    return "Upgrade_" + std::to_string(index) + "_LV";
}
}  // namespace

// The key is built from mRefUpgrade because the parameter has been moved from by then. This needs
// mRefUpgrade declared before mLevel, and a row that isn't null.
UpgradeInfo::UpgradeInfo(std::shared_ptr<const RefUpgrade> refUpgrade)
    : mRefUpgrade(std::move(refUpgrade)),
      mLevel(std::make_unique<IntCfgKey>(LevelKey(mRefUpgrade->Index), 0)) {}

float UpgradeInfo::LvProgress() const {
    // A row with no positive Max counts as full, which also avoids dividing by zero.
    return mRefUpgrade->Max > 0 ? float(Level()) / float(mRefUpgrade->Max) : 1.0f;
}

double UpgradeInfo::UpCost() const {
    const RefUpgrade& row = *mRefUpgrade;
    const int32_t level = Level();
    switch (row.UpgradeType) {
        case UpgradeType::Epic:
            // Linear in the level: BaseCost 10 and GrindRate 5 cost 25 at level 3.
            return double(row.GrindRate * float(level) + float(row.BaseCost));
        case UpgradeType::Common: {
            const int32_t facID = FactoryMgr::Instance()->CurFacID();
            const float research = UpgradeMgr::HasInstance()
                                       ? UpgradeMgr::Instance()->GetProfit(ProfitType::ResearchCost, facID)
                                       : 0.0f;
            // Ten times dearer per whole unit of x, linear in between; each further factory 10^10.
            const float x = 2.0f * (row.GrindRate * (float(level + 1) * 0.43f));
            // GrindRate 1 at level 4 gives x = 4.3, so factory 1 without research pays 10^4 * 1.3
            // = 13000 times BaseCost. The fraction at most nearly doubles the price before the
            // next whole unit steps it up to 10^5. Factory 1 has a factory factor of 1.
            const float whole = std::trunc(x);
            const float frac = std::fmod(x, 1.0f);
            return std::pow(10.0, double(whole)) * std::pow(10.0, 10.0 * facID - 10.0) *
                   double(row.BaseCost) * (1.0 + double(frac)) * (1.0 - double(research));
        }
    }
    return 0.0;
}

CheckResult UpgradeInfo::CanUpgrade() const {
    // Tested before the balance, so a finished upgrade reports the maximum even when funds are
    // short.
    if (IsMax()) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
    switch (mRefUpgrade->UpgradeType) {
        case UpgradeType::Epic:
            return DataMgr::Instance()->mDiamond() >= UpCost()
                       ? CheckResult::DefaultSuccess
                       : CheckResult::BuildFail(CheckStatus::Fail_DiamondNotEnough);
        case UpgradeType::Common:
            return CoinMgr::HasInstance() && CoinMgr::Instance()->mCoin() >= UpCost()
                       ? CheckResult::DefaultSuccess
                       : CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    }
    return CheckResult::DefaultFail;
}

bool UpgradeInfo::CanFreeUpgradeCount() const {
    // True only for a Common row below its maximum that lacks coins; an Epic row short of diamonds
    // gives false.
    return CanUpgrade().mCheckStatus == CheckStatus::Fail_CoinNotEnough;
}

void UpgradeInfo::Upgrade() {
    // Read before the level rises, since the price depends on it.
    const double cost = UpCost();
    if (mRefUpgrade->UpgradeType == UpgradeType::Epic)
        DataMgr::Instance()->AddDiamond(-cost);
    else if (CoinMgr::HasInstance())
        CoinMgr::Instance()->AddCoin(-cost);
    OnSuccessUpgrade();
}

void UpgradeInfo::OnSuccessUpgrade() {
    // The new level is set before the notice, so UpgradeMgr sees it when it reads levels again.
    mLevel->SetVal(Level() + 1);
    if (UpgradeMgr::HasInstance()) UpgradeMgr::Instance()->OnItemLevelChange();
}

std::string UpgradeInfo::GetProfitStr(int32_t level) const {
    // The level is a parameter, so a caller can also ask for the next one. A Profit of 2 at level
    // 3 gives 6, shown as minutes for the two time types.
    const float v = mRefUpgrade->Profit * float(level);
    switch (mRefUpgrade->ProfitType) {
        case ProfitType::ConveyorSpeed:
        case ProfitType::ProductPrice:
        case ProfitType::Revenue:
        case ProfitType::GoldProduct:
        case ProfitType::FreeCash:
            return "+" + Util::PercentStr(v);
        case ProfitType::AutoCollectTime:
        case ProfitType::BoostTime:
            return "+" + NumberText::General(v) + " min";
        case ProfitType::ResearchCost:
            return "-" + Util::PercentStr(v);
    }
    return "";
}

}  // namespace Kestrel
