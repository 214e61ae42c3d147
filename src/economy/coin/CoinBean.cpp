/*
 * Books cash changes in a saved balance and a saved running total. AddCoin writes both, credits
 * gains to EarnLedger and broadcasts the change at once; it also raises a flag that LogicUpdate
 * turns into one coalesced notice. LogicUpdate therefore has to be called regularly, or that
 * second notice does not come.
 */
#include "economy/coin/CoinBean.h"

#include <cmath>

#include "economy/coin/EarnLedger.h"
#include "engine/core/Time.h"
#include "framework/events/EventManager.h"
#include "framework/log/OrnLog.h"
#include "framework/save/LoadedValue.h"

namespace Kestrel {

CoinBean::CoinBean(const std::string& coinKey, double defaultVal)
    : mKeyCoin(std::make_unique<DoubleCfgKey>(coinKey, defaultVal)),
      mKeyTotalCoin(std::make_unique<DoubleCfgKey>(coinKey + "_Total", defaultVal)) {
    LoadedValue::Amount(*mKeyCoin);
    LoadedValue::Amount(*mKeyTotalCoin);
}

void CoinBean::AddCoin(double val) {
    if (!std::isfinite(val)) {
        OrnLog::LogError("CoinBean", "AddCoin refused a non-finite amount", val, "for", mKeyCoin->Key());
        return;
    }
    const double old = mKeyCoin->Val();
    mKeyCoin->SetVal(old + val);
    // Only gains count as earned: adding -30 to a balance of 100 leaves 70, with the total and the
    // ledger unchanged.
    if (val > 0) {
        mKeyTotalCoin->SetVal(mKeyTotalCoin->Val() + val);
        EarnLedger::Credit(val);
    }
    mHasCoinChange = true;
    mLGCoinChange.mNewVal = old + val;
    mLGCoinChange.mOldVal = old;
    mLGCoinChange.mChangeVal = val;
    EventManager::Broadcast(mLGCoinChange);
}

void CoinBean::LogicUpdate() {
    mCoinChangePassTime += engine::Time::DeltaTime();
    if (mCoinChangePassTime <= CoinChangeBroastInterval) return;
    if (mHasCoinChange) EventManager::Broadcast(mLGCoinOptChange);
    // The timer restarts even without a change, so several changes within one interval share a
    // single notice.
    mCoinChangePassTime = 0.0f;
    mHasCoinChange = false;
}

void CoinBean::ReplaceCoinKey(std::unique_ptr<DoubleCfgKey> coinCfg) {
    if (!coinCfg) return;
    mKeyCoin = std::move(coinCfg);
    LoadedValue::Amount(*mKeyCoin);
}

}  // namespace Kestrel
