// The four player actions of a factory: summon a ball, merge three balls into one of the next level,
// enlarge the board, raise income; each with its price, its check (the first failing step is the
// result), a paid form that spends cash and a free form for videos and rewards.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "economy/coin/CoinMgr.h"
#include "economy/data/GameSounds.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/rules/ActionPrices.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "localization/ScriptLocalization.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/NoticeWindows.h"

namespace Kestrel {

namespace {

// Game seconds after an enlargement during which the next one is refused with Fail_Wait.
constexpr double kLayoutUpgradeWaitSecs = 0.1;

// Without a CoinMgr the balance reads as 0, so the cash checks fail for any positive price.
double GlobalCash() {
    return CoinMgr::HasInstance() ? CoinMgr::Instance()->mCoin() : 0.0;
}

// Does not look at the balance itself; the paid actions run their check first.
void Spend(double price) {
    if (CoinMgr::HasInstance()) CoinMgr::Instance()->AddCoin(-price);
}

// Counters stop at the largest int instead of wrapping to negative.
void Increment(IntCfgKey& counter) {
    // Widened before adding, because adding 1 to the largest int32_t would overflow.
    const int64_t next = int64_t(counter.Val()) + 1;
    counter.SetVal(int32_t(std::min<int64_t>(next, std::numeric_limits<int32_t>::max())));
}

}  // namespace

// --- Prices ---

double FactoryInfo::SummonTimesUpCost() const {
    // For a stored count of 9 in factory 2: q = 8 ÷ 4 = 2, so (4 × 3 + 180) × 2 = 384.
    return ActionPrices::SummonTimesUpCost(mKeySummonLV->Val(), mFacID);
}

double FactoryInfo::MergeHeroCost() const {
    return ActionPrices::MergeHeroCost(mKeyMergeTimes->Val(), mFacID);
}

double FactoryInfo::UpLayoutCost() const {
    // The current board level picks the base price. A base of 100 in factory 3 gives 100 + 100 × 2
    // × 2 = 500.
    return ActionPrices::UpLayoutCost(FactoryTuning::Current().mBaseLayoutUnlockCosts, mLayoutLevel(),
                                      mFacID);
}

double FactoryInfo::IncomeUpCost() const {
    // At level 3 in factory 1 this is 17.5 × 4 + 60 = 130.
    return ActionPrices::IncomeUpCost(mKeyIncomeLV->Val(), mFacID);
}

// --- Checks ---

CheckResult FactoryInfo::CanADSummonUp() const {
    // The conditions that hold for free summons too. CanSummonUp adds only the price to them, and
    // OnSuccessUpSummon asks them again.
    if (!IsUnlock()) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
    if (mHeroNum() >= mHeroMaxNum()) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
    return CheckResult::DefaultSuccess;
}

CheckResult FactoryInfo::CanSummonUp() const {
    CheckResult free = CanADSummonUp();
    if (!free.mSuccess) return free;
    if (!CheckSummonUpCoin()) return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    return CheckResult::DefaultSuccess;
}

CheckResult FactoryInfo::CanMergeHero() const {
    if (!IsUnlock()) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
    const int32_t level = CheckMergeHeroNum();
    if (level == 0) return CheckResult::BuildFail(CheckStatus::Fail_InvalidCondition);
    if (!CheckMergeHeroCoin()) return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    // The success carries the level of the three balls that would merge.
    return CheckResult::BuildSuccess(level);
}

CheckResult FactoryInfo::CanADUpLayout() const {
    if (!IsUnlock()) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
    // Measured from the time stamp OnSuccessUpLayout sets. This comes before the top-level test,
    // so right after the last enlargement the answer is Fail_Wait, then Fail_MAX.
    if (engine::Time::GameTime() - double(mUpLayouTime) < kLayoutUpgradeWaitSecs)
        return CheckResult::BuildFail(CheckStatus::Fail_Wait);
    if (IsMaxLayoutLevel()) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
    return CheckResult::DefaultSuccess;
}

CheckResult FactoryInfo::CanUpLayout() const {
    CheckResult free = CanADUpLayout();
    if (!free.mSuccess) return free;
    // Written so that a price or a balance that is not a number fails.
    if (!(GlobalCash() >= UpLayoutCost())) return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    return CheckResult::DefaultSuccess;
}

CheckResult FactoryInfo::CanIncomeUp() const {
    if (!IsUnlock()) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
    // Negated like the test in CanUpLayout, so a value that is not a number fails here as well.
    if (!(GlobalCash() >= IncomeUpCost())) return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    return CheckResult::DefaultSuccess;
}

bool FactoryInfo::CheckSummonUpCoin() const {
    return GlobalCash() >= SummonTimesUpCost();
}

bool FactoryInfo::CheckMergeHeroCoin() const {
    return GlobalCash() >= MergeHeroCost();
}

int32_t FactoryInfo::CheckMergeHeroNum() const {
    // The lowest level that three mergeable balls share. Asked every frame by the main window: the
    // usual levels are counted in place; any others are sorted and searched for a run of three.
    constexpr int32_t kCountedLevels = 64;
    std::array<uint8_t, kCountedLevels> counts{};  // up to 3
    int32_t counted = 0;                           // the lowest counted level that reached 3
    // Static so that its storage is reused from call to call instead of being allocated each
    // frame.
    static std::vector<int32_t> others;
    others.clear();
    const int32_t maxLevel = MaxSummonHeroLevel();
    for (const auto& hero : mHeros) {
        if (!hero->CanMergeBelow(maxLevel)) continue;
        const int32_t level = hero->mLevel();
        // Levels 1 to 63 have a slot in the array; anything else goes to the sorted list.
        if (level <= 0 || level >= kCountedLevels) {
            others.push_back(level);
        } else if (uint8_t& count = counts[size_t(level)]; count < 3 && ++count == 3) {
            // Reached once per level, when its count gets to 3. Balls come in list order, not
            // level order, so the lowest is kept by comparison.
            if (counted == 0 || level < counted) counted = level;
        }
    }
    std::sort(others.begin(), others.end());
    // After sorting, equal values two places apart mean three of the same level. Writing the bound
    // as i + 2 keeps lists shorter than three from underflowing. With 70, 70, 70 here and a
    // counted level of 5, the answer is 5.
    for (size_t i = 0; i + 2 < others.size(); ++i)
        if (others[i] == others[i + 2]) {
            // Below every counted level, or above them all.
            return others[i] <= 0 || counted == 0 ? others[i] : counted;
        }
    return counted;
}

int32_t FactoryInfo::MaxSummonHeroLevel() const {
    // The result is the limit CheckMergeHeroNum hands to CanMergeBelow, so it decides which balls
    // count towards a merge. When it follows the board size, enlarging the board raises it.
    switch (FactoryTuning::Current().mHeroMaxLevelRelateType) {
        case HeroMaxLevelRelateType::Fixed:
            return MaxRefHeroLevel;
        case HeroMaxLevelRelateType::Unlimited:
            return std::numeric_limits<int32_t>::max();
        case HeroMaxLevelRelateType::ChangeBySize:
        default:
            return mLayoutLevel();
    }
}

void FactoryInfo::ResetSummonLV() {
    switch (FactoryTuning::Current().mHeroSummonLevelRelateType) {
        case HeroSummonLevelRelateType::ChangeByHeroMax:
            // Three levels below the highest one reached: 10 gives 7, and 4 or less gives 1.
            mSummonDefaultLV = std::max(1, CurMaxHeroLevel() - 3);
            break;
        case HeroSummonLevelRelateType::ChangeBySummonTimes:
            // One level more per 128 summons: a count of 127 gives 1, 128 gives 2 and 300 gives 3.
            mSummonDefaultLV = std::max(1, mKeySummonLV->Val() / 128 + 1);
            break;
        case HeroSummonLevelRelateType::Fixed2One:
        default:
            mSummonDefaultLV = 1;
            break;
    }
}

// --- Paid actions ---

bool FactoryInfo::UpSummon() {
    if (!CanSummonUp().mSuccess) {
        MsgTipWindow::ShowTip(ScriptLocalization::Msg_CheckFailed());
        return false;
    }
    // Paid before the success step, which raises the counter the price is computed from. In the
    // other order the player would be charged the next price, not the one just checked. The other
    // paid actions keep the same order.
    Spend(SummonTimesUpCost());
    OnSuccessUpSummon(0, true);
    return true;
}

bool FactoryInfo::MergeHero() {
    if (!CanMergeHero().mSuccess) {
        MsgTipWindow::ShowTip(ScriptLocalization::Msg_CheckFailed());
        return false;
    }
    Spend(MergeHeroCost());
    OnSuccessMergeHero();
    return true;
}

bool FactoryInfo::UpLayout() {
    if (!CanUpLayout().mSuccess) {
        MsgTipWindow::ShowTip(ScriptLocalization::Msg_CheckFailed());
        return false;
    }
    Spend(UpLayoutCost());
    OnSuccessUpLayout();
    return true;
}

bool FactoryInfo::UpIncome() {
    if (!CanIncomeUp().mSuccess) {
        MsgTipWindow::ShowTip(ScriptLocalization::Msg_NoEnoughtGold());
        return false;
    }
    Spend(IncomeUpCost());
    OnSuccessUpIncome();
    return true;
}

// --- Free actions ---

std::shared_ptr<HeroInfo> FactoryInfo::OnSuccessUpSummon(int32_t summonLV, bool showRate) {
    (void)showRate;  // kept for the callers' sake; it changes nothing
    // Checked again because free summons can come here without passing through UpSummon; a locked
    // factory or a full board yields null and leaves the counter alone.
    if (!CanADSummonUp().mSuccess) {
        engine::Log::Warn("OnSuccessUpSummon fail ");
        return nullptr;
    }
    // Free summons count too, so they also raise the price of the next paid one.
    Increment(*mKeySummonLV);
    // Level 0 asks for the default that ResetSummonLV worked out.
    const int32_t level = summonLV == 0 ? mSummonDefaultLV : summonLV;
    std::shared_ptr<HeroInfo> hero = SummonHero(level);
    if (!hero) return nullptr;
    engine::Log::Info("OnSuccessUpSummon heroInfo {}", hero->mHeroID);
    EventManager::Broadcast(LGEventAddHero(mFacID, hero->mHeroID));
    return hero;
}

void FactoryInfo::OnSuccessMergeHero() {
    // Looked up before any ball is deleted. With no three to merge, nothing is counted or removed.
    const int32_t level = CheckMergeHeroNum();
    if (level == 0) {
        engine::Log::Warn("OnSuccessMergeHero level is zero");
        return;
    }
    Increment(*mKeyMergeTimes);

    // A copy, so that sorting leaves the order of mHeros alone and deleting balls cannot disturb
    // the loop below.
    std::vector<std::shared_ptr<HeroInfo>> bySlot = mHeros;
    // The lowest slots are used up first: with matching balls in slots 7, 1, 4 and 9, those in 1,
    // 4 and 7 go.
    std::stable_sort(bySlot.begin(), bySlot.end(),
                     [](const auto& a, const auto& b) { return a->mHeroPos() < b->mHeroPos(); });
    std::vector<int32_t> deleted;
    for (const auto& hero : bySlot) {
        if (deleted.size() == 3) break;
        if (!hero->CanMerge() || hero->mLevel() != level) continue;
        deleted.push_back(hero->mHeroID);
        DeleteHero(hero);
    }
    // Saved once, after all the deletions.
    SaveHeroIDs();

    const int32_t newLevel = level + 1;
    // Compared before the merged ball is made, so that ball cannot hide that its level is new.
    if (CurMaxHeroLevel() < newLevel) {
        ResetSummonLV();
        const std::vector<std::shared_ptr<HeroInfo>> remaining = mHeros;
        // Only the balls left on the board are offered the new default level; the three used up
        // are gone and the merged one is not there yet.
        for (const auto& hero : remaining)
            hero->TryUpgradeHero(mSummonDefaultLV);
        NewFloorWindow::OpenWindow(newLevel, HeroLevel2ShowPrefab(newLevel), UnitPriceExpr(mFacID, newLevel),
                                   true);
        GameSounds::Play(GameSounds::kLevelUp);
    }

    std::shared_ptr<HeroInfo> merged = SummonHero(newLevel);
    // Sent even when no ball could be made, with ID 0, so listeners still learn which balls were
    // removed.
    EventManager::Broadcast(LGEventMergeHero(mFacID, merged ? merged->mHeroID : 0, deleted));
}

void FactoryInfo::OnSuccessUpLayout() {
    // Starts the wait that CanADUpLayout enforces. Nothing is checked here, so a free caller has
    // to ask CanADUpLayout first.
    mUpLayouTime = float(engine::Time::GameTime());
    Increment(*mKeyLayoutLevel);
    // Runs after the increment, so the layout is reset with the new level already stored.
    ResetLayout();
    GameSounds::Play(GameSounds::kLevelUp);
}

void FactoryInfo::OnSuccessUpIncome() {
    // Every ball's unit price follows the income level through its observable.
    Increment(*mKeyIncomeLV);
}

}  // namespace Kestrel
