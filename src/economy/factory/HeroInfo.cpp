/*
 * Models one ball of a factory, from its saved level to the cash it pays on a score. The unit
 * price is a cached value: it is worked out from level, look, income multiplier and profit boost,
 * and recomputed when one of those inputs signals a change or SetLevel asks for it. TriggerAddCoin
 * pays that cached price into the cash. After Dispose the methods that write or pay return early,
 * while the getters still answer.
 */
#include "economy/factory/HeroInfo.h"

#include <limits>

#include "economy/boost/BufferMgr.h"
#include "economy/coin/CoinMgr.h"
#include "economy/coin/EarnLedger.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FactoryKeys.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/save/LoadedValue.h"

namespace Kestrel {

// The level key gets its allowed range before the row lookup, because the lookup reads the level.
// With an empty table the upper bound is the largest int, as a highest level of 0 would leave no
// valid range. The bound lambdas hold this object's address, so it must stay where it was built.
HeroInfo::HeroInfo(FactoryInfo* owner, int32_t heroID) : mFactoryInfo(owner), mHeroID(heroID) {
    const int32_t facID = owner->RefFactoryID();
    // A missing slot key is what mHeroPos and SetHeroPos test to tell old-save mode.
    if (!owner->mUseOldMode)
        mKeyHeroPos = std::make_unique<IntCfgKey>(FactoryKeys::HeroPos(facID, heroID), 0);
    mKeyHeroLV = std::make_unique<IntCfgKey>(FactoryKeys::HeroLevel(facID, heroID), 1);
    const int32_t highest = HighestTableLevel();
    LoadedValue::Within(*mKeyHeroLV, 1, highest >= 1 ? highest : std::numeric_limits<int32_t>::max());
    mRefHero = RefHero::GetByKeys(facID, mLevel());
    // Computed at the first read; from then on recomputed when the income level, the profit boost
    // or a level's look changes, and when the ball's own level changes (SetLevel).
    mStateUnitPrice.BindExpr([this] { return ComputeUnitPrice(); }).BindInted([this] {
        ObservePriceInputs();
    });
}

HeroInfo::~HeroInfo() = default;

int32_t HeroInfo::HighestTableLevel() {
    int32_t highest = 0;
    for (const auto& [key, row] : RefHero::cacheMap)
        highest = std::max(highest, row->Level);
    return highest;
}

// Multiplies the level's base price by look, income and boost factors. A Rare ball with base 48,
// income multiplier 2 and boost 2 earns 48 x 1.5 x 2 x 2 = 288. Without a boost manager that
// factor is left out.
double HeroInfo::ComputeUnitPrice() const {
    const int32_t level = mLevel();
    double price = FactoryInfo::UnitPriceExpr(mFactoryInfo->RefFactoryID(), level);
    switch (mFactoryInfo->GetHeroLevelType(level)) {
        case HeroType::Rare:
            price *= 1.5;
            break;
        case HeroType::Legend:
            price *= 2.5;
            break;
        default:
            break;
    }
    price *= mFactoryInfo->IncomeMul();
    if (BufferMgr::HasInstance()) price *= BufferMgr::Instance()->QueryProfitMulti();
    return price;
}

void HeroInfo::ObservePriceInputs() {
    if (mDisposed) return;
    mStateUnitPrice.Observe(mFactoryInfo->mKeyIncomeLV->OnChange);
    if (BufferMgr::HasInstance()) mStateUnitPrice.Observe(BufferMgr::Instance()->mProfitSubject);
    mStateUnitPrice.Observe(mFactoryInfo->mHeroLevel2TypeSubject);
}

void HeroInfo::SetLevel(int32_t level) {
    if (mDisposed) {
        engine::Log::Warn("HeroInfo {} was deleted; its level stays {}", mHeroID, mLevel());
        return;
    }
    // The level is stored first because the recompute reads it back through mLevel(). The level
    // key is not among the observed inputs, so the recompute has to be asked for here.
    mKeyHeroLV->SetVal(level);
    mRefHero = RefHero::GetByKeys(mFactoryInfo->RefFactoryID(), level);
    mStateUnitPrice.ReCompute();
}

int32_t HeroInfo::mHeroPos() const {
    return mKeyHeroPos ? mKeyHeroPos->Val() : mHeroID;
}

void HeroInfo::SetHeroPos(int32_t pos) {
    if (!mKeyHeroPos || mDisposed) return;
    mKeyHeroPos->SetVal(pos);
}

HeroType HeroInfo::mHeroType() const {
    return mFactoryInfo->GetHeroLevelType(mLevel());
}

int32_t HeroInfo::mHeroOrder() const {
    return mFactoryInfo->OrderOfHero(mHeroID);
}

std::string HeroInfo::Prefab() const {
    return mFactoryInfo->HeroLevel2Prefab(mLevel());
}

double HeroInfo::TriggerAddCoin() {
    // A ball the data has deleted may still be on screen, finishing its merge; it earns nothing.
    if (mDisposed) return 0.0;
    const double price = UnitPrice();
    ++mTouches;
    // The scope lasts until the return, so the AddCoin call below runs inside it.
    EarnLedger::Scope board(EarnSource::Board);
    if (CoinMgr::HasInstance()) CoinMgr::Instance()->AddCoin(price);
    return price;
}

bool HeroInfo::CanMerge() const {
    return CanMergeBelow(mFactoryInfo->MaxSummonHeroLevel());
}

// A ball already at or above minLV is left alone and no event is sent: with minLV 5, level 3
// becomes 5 and level 6 stays.
void HeroInfo::TryUpgradeHero(int32_t minLV) {
    if (mDisposed || mLevel() >= minLV) return;
    SetLevel(minLV);
    engine::Log::Info("UpgradeHero {}", mHeroID);
    EventManager::Broadcast(LGEventReloadHero(mFactoryInfo->RefFactoryID(), mHeroID, true));
}

void HeroInfo::ClearData() {
    if (mDisposed) return;
    mKeyHeroLV->ClearData();
    Dispose();
}

// Can be called repeatedly; the flag makes later calls return at once.
void HeroInfo::Dispose() {
    if (mDisposed) return;
    engine::Log::Info("Dispose HeroInfo {}", mHeroID);
    mStateUnitPrice.Dispose();
    mDisposed = true;
}

}  // namespace Kestrel
