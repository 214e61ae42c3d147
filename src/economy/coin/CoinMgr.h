#pragma once

#include <memory>
#include "framework/util/FeatureSwitch.h"

#include "economy/coin/CoinBean.h"
#include "economy/coin/ICoin.h"
#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Owner of the spendable cash account: the global one, or a provider's per-factory account once
// EnableFacCoin was called (nothing in this game does).
class CoinMgr : public LogicSingleton<CoinMgr> {
public:
    static constexpr const char* kGlobalCoinKey = "Global_Coin";
    static inline FeatureSwitch IsEnabled;

    void Init() override;
    // Makes `coinCfg` the balance saved value of the global account.
    void ReplaceGlobalCoin(std::unique_ptr<DoubleCfgKey> coinCfg);
    void EnableFacCoin(ICoin* coin);

    // The active account and its balance.
    CoinBean* mCoinBean();
    double mCoin() { return mCoinBean()->mCoin(); }
    void AddCoin(double val) { mCoinBean()->AddCoin(val); }
    void LogicUpdate() { mCoinBean()->LogicUpdate(); }

    std::unique_ptr<CoinBean> mGlobalCoinBean;
    ICoin* mICoin = nullptr;
    bool mEnableFacCoin = false;
};

}  // namespace Kestrel
