/*
 * Creates the global cash account and decides which account the cash calls act on.
 */
#include "economy/coin/CoinMgr.h"

namespace Kestrel {

void CoinMgr::Init() {
    mGlobalCoinBean = std::make_unique<CoinBean>(kGlobalCoinKey, 0.0);
    IsEnabled = true;
}

void CoinMgr::ReplaceGlobalCoin(std::unique_ptr<DoubleCfgKey> coinCfg) {
    mGlobalCoinBean->ReplaceCoinKey(std::move(coinCfg));
}

void CoinMgr::EnableFacCoin(ICoin* coin) {
    mICoin = coin;
    mEnableFacCoin = true;
}

CoinBean* CoinMgr::mCoinBean() {
    // A provider that has no account at the moment falls back to the global one.
    if (mEnableFacCoin && mICoin)
        if (CoinBean* bean = mICoin->mCoinBean()) return bean;
    return mGlobalCoinBean.get();
}

}  // namespace Kestrel
