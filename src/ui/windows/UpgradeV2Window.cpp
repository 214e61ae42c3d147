/*
 * Lists the upgrades of one type for the current factory and lets the player buy them or take a
 * level for a video. OnInitData builds the item list for the chosen tab and gives it to the
 * adapter, whose row holders paint themselves from an UpgradeInfo in Refresh. Opening and tab
 * changes rebuild that list, while cash, diamond, research and language changes only repaint the
 * visible rows. InitMsg and ClearMsg have to mirror each other, as they add and remove the same
 * handlers on longer-lived senders. The chosen tab is kept in mUpgradeType, which OnInitData
 * reads.
 */
#include "ui/windows/UpgradeV2Window.h"

#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/modules/UpgradeMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/numbers/FrameworkUtil.h"
#include "localization/I18N.h"
#include "ui/art/UpgradeArt.h"
#include "ui/core/UiElements.h"
#include "ui/lists/OSAListArtView.h"

namespace Kestrel {

namespace {
// The window's own currency icons, for a scene that names none in the data manager.
const std::string kCoinSprite = "Kestrel/UI/Sprites/coin";
const std::string kDiamondSprite = "Kestrel/UI/Sprites/diamond";

// Table texts are looked up in the "Language" sheet; a text that is no key there shows as written.
std::string TableText(const std::string& text, const std::string& param = {}) {
    // One argument goes along with each lookup, an empty one if the caller gives none, as for the
    // name.
    return I18N::Instance()->getValue(text, std::vector<FormatArg>{FormatArg(param)});
}
}  // namespace

// --- Row ---

void UpgradeListItemVH::CollectViews(engine::GameObject* root) {
    mItemView = root ? root->GetComponent<UpgradeItemArtView>() : nullptr;
    if (!mItemView) {
        engine::Log::Error("UpgradeV2Window: a row without UpgradeItemArtView");
        return;
    }
    // Registered with the row's views and not in UpdateViews, which runs again for each model the
    // row shows and would add the handlers anew. The handlers act on whatever upgradeInfo holds at
    // the tap.
    Ui::OnClick(mItemView->btnUpgrade, this, &UpgradeListItemVH::OnUpgradeClick);
    Ui::OnClick(mItemView->btnFree, this, &UpgradeListItemVH::OnFreeClick);
}

void UpgradeListItemVH::UpdateViews(const UpgradeListItemVM& model) {
    upgradeInfo = model.mData;
    Refresh();
}

void UpgradeListItemVH::Refresh() {
    UpgradeItemArtView* art = mItemView;
    if (!art || !upgradeInfo) return;
    const RefUpgrade& row = *upgradeInfo->mRefUpgrade;
    const int32_t level = upgradeInfo->Level();
    Util::SetText(art->txtName, TableText(row.Name));
    if (auto icon = row.Icon()) Ui::SetSprite(art->imgIcon, *icon);
    // The description quotes the profit of level 1, while the bar's text below gives that of the
    // level reached and stays blank at level 0.
    Util::SetText(art->txtDesc, TableText(row.Desc, upgradeInfo->GetProfitStr(1)));
    Util::SetText(art->txtLv, "LV {0}", level);
    Ui::SetFill(art->imgFill, upgradeInfo->LvProgress());
    Util::SetText(art->txtFill, level == 0 ? std::string() : upgradeInfo->GetProfitStr(level));

    // One check drives all the button states. At the top level the finished mark replaces the buy
    // button; with too little cash the button stays visible but disabled, and the video button
    // joins it if a free upgrade is left.
    const CheckResult check = upgradeInfo->CanUpgrade();
    const bool atMax = check.mCheckStatus == CheckStatus::Fail_MAX;
    Ui::SetShown(art->imgOver, atMax);
    Ui::SetShown(art->btnUpgrade, !atMax);
    Ui::SetInteractable(art->btnUpgrade, check.mSuccess);
    Util::SetText(art->txtCost, FrameworkUtil::ShortStr(upgradeInfo->UpCost()));
    const bool offerVideo =
        check.mCheckStatus == CheckStatus::Fail_CoinNotEnough && upgradeInfo->CanFreeUpgradeCount();
    Ui::SetShown(art->btnFree, offerVideo);
    if (offerVideo) Util::SetText(art->txtFreeCount, "level+{0}", 1);
    const bool epic = row.UpgradeType == UpgradeType::Epic;
    const std::string& costSprite =
        epic ? DataMgr::Instance()->Sprite_Diamond : DataMgr::Instance()->Sprite_Coin;
    // The data manager's sprite wins; if its name is empty, the window's own icon for the same
    // currency is used. Epic upgrades show diamonds, other types coins.
    Ui::SetSprite(art->imgCost, !costSprite.empty() ? costSprite : epic ? kDiamondSprite : kCoinSprite);
}

void UpgradeListItemVH::OnUpgradeClick() {
    // Checked again because the button's state dates from the last Refresh and the balance may
    // have moved since.
    if (upgradeInfo && upgradeInfo->CanUpgrade().mSuccess) upgradeInfo->Upgrade();
}

void UpgradeListItemVH::OnFreeClick() {
    if (!upgradeInfo) return;
    std::shared_ptr<UpgradeInfo> info = upgradeInfo;  // the row may show another upgrade by then
    // The callback holds the upgrade by shared pointer and does not touch this, so it works on the
    // right upgrade even if the row has been refilled or destroyed when the video ends.
    DataMgr::Instance()->ShowRewardAD(CommonAdType::CommonAD_UpgradeLabs,
                                      [info] { info->OnSuccessUpgrade(); });
}

// --- Window ---

void UpgradeV2Window::InitCtrl() {
    mUpgradeArtWin = gameObject()->GetComponent<UpgradeArtWin>();
    if (!mUpgradeArtWin || !mUpgradeArtWin->mOSAListArtView) {
        engine::Log::Error("UpgradeV2Window template has no UpgradeArtWin with a list");
        return;
    }
    // OnInitData is handed to the list as a callback and is also called by OnPreOpen. A call that
    // comes before the adapter has its data only logs and returns, leaving the fill to a later
    // one.
    mUpgradeListAdapter = AttachListAdapter<UpgradeListAdapter>(mUpgradeArtWin->mOSAListArtView, this,
                                                                &UpgradeV2Window::OnInitData);
}

void UpgradeV2Window::OnPreOpen() {
    SelectBtn(mUpgradeType);
    OnInitData();
}

void UpgradeV2Window::InitMsg() {
    if (!mUpgradeArtWin) return;
    Ui::OnClick(mUpgradeArtWin->btnClose, this, &UpgradeV2Window::OnCloseClick);
    Ui::OnClick(mUpgradeArtWin->btnCommon, this, &UpgradeV2Window::OnCommonClick);
    Ui::OnClick(mUpgradeArtWin->btnEpic, this, &UpgradeV2Window::OnEpicClick);
    // The handlers from here on follow events outside the window's own art. Each one added needs
    // its removal in ClearMsg, or the sender would go on calling a window that has stopped
    // listening.
    DataMgr::Instance()->OnDiamondChange0.Add(this, &UpgradeV2Window::RefreshRows);
    EventManager::AddListener<LGEventResearchRefresh>(this, &UpgradeV2Window::OnResearchRefresh);
    // A buy button turns clickable once the cash covers the price, not only when the list opens.
    EventManager::AddListener<LGCoinOptChange>(this, &UpgradeV2Window::OnCoinOptChange);
    I18N::OnLanguageChanged.Add(this, &UpgradeV2Window::OnLanguageChanged);
}

void UpgradeV2Window::ClearMsg() {
    if (!mUpgradeArtWin) return;
    Ui::OffClick(mUpgradeArtWin->btnClose, this, &UpgradeV2Window::OnCloseClick);
    Ui::OffClick(mUpgradeArtWin->btnCommon, this, &UpgradeV2Window::OnCommonClick);
    Ui::OffClick(mUpgradeArtWin->btnEpic, this, &UpgradeV2Window::OnEpicClick);
    DataMgr::Instance()->OnDiamondChange0.Remove(this, &UpgradeV2Window::RefreshRows);
    EventManager::RemoveListener<LGEventResearchRefresh>(this, &UpgradeV2Window::OnResearchRefresh);
    EventManager::RemoveListener<LGCoinOptChange>(this, &UpgradeV2Window::OnCoinOptChange);
    I18N::OnLanguageChanged.Remove(this, &UpgradeV2Window::OnLanguageChanged);
}

void UpgradeV2Window::SelectBtn(UpgradeType type) {
    if (!mUpgradeArtWin) return;
    // The tab on show is the one that cannot be pressed.
    Ui::SetInteractable(mUpgradeArtWin->btnCommon, type != UpgradeType::Common);
    // Tests for Common as the line above does, so exactly one of the two tabs can be pressed
    // whatever the type.
    Ui::SetInteractable(mUpgradeArtWin->btnEpic, type == UpgradeType::Common);
}

void UpgradeV2Window::OnInitData() {
    if (!mUpgradeListAdapter || !mUpgradeListAdapter->Data()) {
        engine::Log::Info("mUpgradeListAdapter.Data  is NULL");
        return;
    }
    // Without an UpgradeMgr the list stays empty and still goes to ResetItems, which clears out
    // the old items. Entries are moved out of the GetTypeList result, which is right only while
    // that result is a list of its own and not the manager's.
    std::vector<UpgradeListItemVM> items;
    if (UpgradeMgr::HasInstance())
        for (auto& info :
             UpgradeMgr::Instance()->GetTypeList(mUpgradeType, FactoryMgr::Instance()->CurFacID()))
            items.push_back({std::move(info)});
    mUpgradeListAdapter->ResetItems(std::move(items));
}

void UpgradeV2Window::OnCommonClick() {
    // Set first, because OnInitData reads the member to pick the list. It also outlasts closing,
    // so the window reopens on the tab last used.
    mUpgradeType = UpgradeType::Common;
    SelectBtn(mUpgradeType);
    OnInitData();
}

void UpgradeV2Window::OnEpicClick() {
    mUpgradeType = UpgradeType::Epic;
    SelectBtn(mUpgradeType);
    OnInitData();
}

void UpgradeV2Window::OnCloseClick() {
    CloseWindow();
}

void UpgradeV2Window::RefreshRows() {
    // Repaints rows with the items they already have; a change in which upgrades are listed needs
    // OnInitData instead.
    if (mUpgradeListAdapter) mUpgradeListAdapter->RefreshVisible();
}

void UpgradeV2Window::OnResearchRefresh(const LGEventResearchRefresh&) {
    RefreshRows();
}

void UpgradeV2Window::OnCoinOptChange(const LGCoinOptChange&) {
    RefreshRows();
}

// The table texts of the rows are looked up when a row is filled: a new language fills them again.
void UpgradeV2Window::OnLanguageChanged(LanguageCode) {
    RefreshRows();
}

}  // namespace Kestrel
