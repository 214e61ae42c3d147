/*
 * Shows the cash and diamond counters and plays the burst of flying icons. The window keeps no
 * amounts of its own: RefreshCoin reads both from their managers before an opening and after a
 * coin, diamond or factory change. InitMsg and ClearMsg add and remove the same set of handlers. A
 * coin-fly event becomes a number of pooled effects that travel from its start position to the
 * icon of its currency.
 */
#include "ui/windows/CoinWindow.h"

#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/events/Send.h"
#include "framework/numbers/FrameworkUtil.h"
#include "framework/pool/ObjectPool.h"
#include "framework/scene/UtilScene.h"
#include "ui/art/WindowArt.h"
#include "ui/core/UIRootTwoD.h"
#include "ui/core/UiElements.h"
#include "ui/windows/FxCoinProxy.h"

namespace Kestrel {

void CoinWindow::InitCtrl() {
    mCoinArtWin = gameObject()->GetComponent<CoinArtWin>();
    if (!mCoinArtWin) engine::Log::Error("CoinWindow template has no CoinArtWin");
}

void CoinWindow::OnPreOpen() {
    if (!mCoinArtWin) return;
    Ui::SetShown(mCoinArtWin->mGoDiamond, DataMgr::Instance()->mEnableDiamond);
    // A game that starts on a locked factory shows no cash, as after a move to one.
    if (FactoryDataMgr::HasInstance())
        Ui::SetShown(mCoinArtWin->mGoCoin, FactoryMgr::Instance()->mIsUnlock());
    RefreshCoin();
}

void CoinWindow::RefreshCoin() {
    if (!mCoinArtWin) return;
    // While there is no coin manager the text is left as it is, and the diamond counter is still
    // updated.
    if (CoinMgr::HasInstance())
        Util::SetText(mCoinArtWin->mTxtCoin, FrameworkUtil::ShortStr(CoinMgr::Instance()->mCoin()));
    if (mCoinArtWin->mTxtDiamond)
        Util::SetText(mCoinArtWin->mTxtDiamond, FrameworkUtil::ShortStr(DataMgr::Instance()->mDiamond()));
}

void CoinWindow::InitMsg() {
    EventManager::AddListener<LGCoinFly>(this, &CoinWindow::OnCoinFly);
    EventManager::AddListener<LGCoinOptChange>(this, &CoinWindow::OnCoinOptChange);
    EventManager::AddListener<LGDiamondChange>(this, &CoinWindow::OnDiamondChange);
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack(this, &CoinWindow::OnFacChange));
}

void CoinWindow::ClearMsg() {
    // Mirrors InitMsg entry by entry. A handler added there has to be removed here too, or its
    // messages would go on reaching the window.
    EventManager::RemoveListener<LGCoinFly>(this, &CoinWindow::OnCoinFly);
    EventManager::RemoveListener<LGCoinOptChange>(this, &CoinWindow::OnCoinOptChange);
    EventManager::RemoveListener<LGDiamondChange>(this, &CoinWindow::OnDiamondChange);
    Send::UnregisterMsg(SendType::FactoryChange, BroadcastCallBack(this, &CoinWindow::OnFacChange));
}

void CoinWindow::OnFacChange(SendArgs) {
    // The cash counter is shown only for an unlocked factory, so its visibility has to follow each
    // factory change along with the number.
    if (mCoinArtWin) Ui::SetShown(mCoinArtWin->mGoCoin, FactoryMgr::Instance()->mIsUnlock());
    RefreshCoin();
}

void CoinWindow::OnCoinFly(const LGCoinFly& e) {
    if (!mCoinArtWin) return;
    const DataMgr* data = DataMgr::Instance();
    // The icon is the target of the flight, so an event whose currency has no icon in this window
    // plays nothing.
    if (e.mCurrencyType == CurrencyType::Cash && mCoinArtWin->mImgCoin)
        ShowFlyEffect(e.mStart, Ui::ObjectOf(mCoinArtWin->mImgCoin)->transform().Position(), e.mRadius,
                      e.mCount, data->Sprite_Coin);
    else if (e.mCurrencyType == CurrencyType::Diamond && mCoinArtWin->mImgDiamond)
        ShowFlyEffect(e.mStart, Ui::ObjectOf(mCoinArtWin->mImgDiamond)->transform().Position(), e.mRadius,
                      e.mCount, data->Sprite_Diamond);
}

void CoinWindow::ShowFlyEffect(const glm::vec3& start, const glm::vec3& final, float radius, int count,
                               const std::string& icon) {
    UIRootTwoD* root = UIRootTwoD::Instance();
    // A count of 20 takes twenty effects from the pool, all with the same start, target and
    // radius; a count of zero takes none.
    for (int i = 0; i < count; ++i) {
        engine::GameObject* fx = ObjectPool::Instance()->Get("Particle", "FxFly");
        if (!fx) return;  // the pool logged the missing template
        // A reused effect may already have its proxy from an earlier flight, so one is added only
        // when it is missing.
        FxCoinProxy* proxy = Util::AddMissingComponent<FxCoinProxy>(fx);
        // Without a root or its canvas the effect stays under the parent the pool gave it and
        // still flies.
        if (root && root->systemCanvas) fx->SetParent(root->systemCanvas, false);
        proxy->SetData(icon);
        proxy->Spawn(start, final, radius, 1.0f);
    }
}

}  // namespace Kestrel
