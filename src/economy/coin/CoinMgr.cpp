#include "economy/coin/CoinMgr.h"

#include "engine/store/SettingsStore.h"

namespace Kestrel {

void CoinMgr::Init() {
    mGlobalCoinBean = std::make_unique<CoinBean>(kGlobalCoinKey, 0.0);
    // The lifetime total only grows in play: the backup holding the most of it is the best save.
    engine::SettingsStore::Instance().SetProgressKey(mGlobalCoinBean->mKeyTotalCoin->Key());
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
