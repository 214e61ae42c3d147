#pragma once

#include <memory>
#include <string>

#include "framework/events/GameEvents.h"
#include "framework/save/CfgKeys.h"

namespace Kestrel {

// One persisted cash account: the balance, the total ever added, and the change notices. Every
// change raises LGCoinChange at once; LGCoinOptChange, which the cash display follows, comes at most
// once per CoinChangeBroastInterval.
class CoinBean {
public:
    static constexpr float CoinChangeBroastInterval = 0.2f;

    // The balance is stored under `coinKey`, the total under `coinKey` + "_Total"; both start at
    // `defaultVal`.
    CoinBean(const std::string& coinKey, double defaultVal);

    double mCoin() const { return mKeyCoin->Val(); }
    double mTotalCoin() const { return mKeyTotalCoin->Val(); }

    // Adds a signed amount (negative to spend). Spending never lowers the total. An amount that is
    // not a finite number is refused with an error, so one bad caller cannot poison the balance.
    void AddCoin(double val);
    // The coalesced notice; once per frame.
    void LogicUpdate();

    // Makes `coinCfg` the balance saved value (the total stays where it is).
    void ReplaceCoinKey(std::unique_ptr<DoubleCfgKey> coinCfg);

    std::unique_ptr<DoubleCfgKey> mKeyCoin;
    std::unique_ptr<DoubleCfgKey> mKeyTotalCoin;
    float mCoinChangePassTime = 0.0f;
    bool mHasCoinChange = false;
    LGCoinChange mLGCoinChange;
    LGCoinOptChange mLGCoinOptChange;
};

}  // namespace Kestrel
