/*
 * Lists the current factory's achievements in recycled rows and shows a notice when one is
 * collected. The list takes entries only after its adapter has started, so OnInitData runs both
 * from the adapter's Initialized event and before an opening. A tap on a row completes the
 * achievement and opens the notice, while game events refresh the rows on screen. Row models and
 * row holders share each achievement through a shared pointer, so a refresh reads its live values
 * without a new list.
 */
#include "ui/windows/AchievementV2Window.h"

#include <string>
#include <vector>

#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/modules/AchievementMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/numbers/Util.h"
#include "localization/I18N.h"
#include "ui/art/AchievementArt.h"
#include "ui/core/UiElements.h"
#include "ui/lists/OSAListArtView.h"

namespace Kestrel {

namespace {
// Texts are looked up in the "Language" sheet; a text that is no key there shows as written.
std::string SheetText(const std::string& text, std::vector<FormatArg> params) {
    return I18N::Instance()->getValue(text, params);
}
}  // namespace

// --- Row ---

void AchievementListItemVH::CollectViews(engine::GameObject* root) {
    mItemView = root ? root->GetComponent<AchievementItemArtView>() : nullptr;
    if (!mItemView) {
        engine::Log::Error("AchievementV2Window: a row without AchievementItemArtView");
        return;
    }
    Ui::OnClick(mItemView->btnComplete, this, &AchievementListItemVH::OnCompleteClick);
}

void AchievementListItemVH::UpdateViews(const AchievementListItemVM& model) {
    // A reused row switches to its new entry here, so later refreshes and taps act on the
    // achievement it was last filled with.
    mData = model.mAchievementData;
    Refresh();
}

void AchievementListItemVH::Refresh() {
    AchievementItemArtView* art = mItemView;
    if (!art || !mData) return;
    const RefAchievement& row = *mData->mRefAchievement;
    // Read once and used in both texts: with a current value of 30 and a target of 100, the fill
    // text is 30/100 and the description gets 100.
    const int32_t condition = mData->mCondition();
    Util::SetText(art->txtReward,
                  SheetText("Reward: profit +{0}", {FormatArg(Util::PercentStr(row.Profit))}));
    Util::SetText(art->txtDesc, SheetText(row.Desc, {FormatArg(int64_t(condition))}));
    Util::SetText(art->txtFill, std::to_string(mData->mCurValue->Val()) + "/" + std::to_string(condition));
    Ui::SetFill(art->imgFill, mData->mProgress());
    // The button is shown for the whole Doing state, even before the goal is reached. Until then
    // unActive is shown as well, and OnCompleteClick ignores the tap.
    const AchievementState state = mData->mState->Val();
    Ui::SetShown(art->imgComplete, state == AchievementState::Complete);
    Ui::SetShown(art->btnComplete, state == AchievementState::Doing);
    Ui::SetShown(art->unActive, !mData->mCanComplete());
}

void AchievementListItemVH::OnCompleteClick() {
    if (!mData || !mData->mCanComplete()) return;
    mData->Complete();
    AchievementCompleteWindow::ShowComplete(*mData);
}

// --- List window ---

void AchievementV2Window::InitCtrl() {
    mAchievementArtWin = gameObject()->GetComponent<AchievementArtWin>();
    if (!mAchievementArtWin || !mAchievementArtWin->mOSAListArtView) {
        engine::Log::Error("AchievementV2Window template has no AchievementArtWin with a list");
        return;
    }
    // The adapter only receives its pointers here. Its store is still null, so the entries have to
    // wait for OnInitData to be called after the adapter's Start.
    mAchievementListAdapter = AttachListAdapter<AchievementListAdapter>(
        mAchievementArtWin->mOSAListArtView, this, &AchievementV2Window::OnInitData);
}

void AchievementV2Window::OnPreOpen() {
    OnInitData();
}

void AchievementV2Window::InitMsg() {
    if (!mAchievementArtWin) return;
    Ui::OnClick(mAchievementArtWin->btnClose, this, &AchievementV2Window::OnCloseClick);
    EventManager::AddListener<LGAchievementCanComplete>(this, &AchievementV2Window::OnCanComplete);
    EventManager::AddListener<LGAchievementCompleted>(this, &AchievementV2Window::OnCompleted);
}

void AchievementV2Window::ClearMsg() {
    if (!mAchievementArtWin) return;
    Ui::OffClick(mAchievementArtWin->btnClose, this, &AchievementV2Window::OnCloseClick);
    EventManager::RemoveListener<LGAchievementCanComplete>(this, &AchievementV2Window::OnCanComplete);
    EventManager::RemoveListener<LGAchievementCompleted>(this, &AchievementV2Window::OnCompleted);
}

void AchievementV2Window::OnInitData() {
    // An opening can come before the adapter has started. Nothing is lost by returning, because
    // Initialized calls this method again once the store exists.
    if (!mAchievementListAdapter || !mAchievementListAdapter->Data()) {
        engine::Log::Info("mAchievementListAdapter.Data  is NULL");
        return;
    }
    std::vector<AchievementListItemVM> items;
    // With no achievement manager the vector stays empty, and ResetItems then clears the list
    // instead of leaving the old entries in it.
    if (AchievementMgr::HasInstance())
        for (auto& data : AchievementMgr::Instance()->GetDataList(FactoryMgr::Instance()->CurFacID()))
            items.push_back({std::move(data)});
    mAchievementListAdapter->ResetItems(std::move(items));
}

void AchievementV2Window::OnCloseClick() {
    CloseWindow();
}

void AchievementV2Window::OnCanComplete(const LGAchievementCanComplete&) {
    // Whether a goal is reached is read during Refresh, so filling the visible rows again is
    // enough and the entries themselves stay as they are.
    if (mAchievementListAdapter) mAchievementListAdapter->RefreshVisible();
}

void AchievementV2Window::OnCompleted(const LGAchievementCompleted& e) {
    if (!mAchievementListAdapter) return;
    // Rows off screen need no update: when one scrolls in, it is filled from the shared
    // achievement and so shows the new state.
    for (AchievementListItemVH* holder : mAchievementListAdapter->VisibleHolders())
        if (holder->mData && holder->mData->mAchievementID() == e.mAchievementID) holder->Refresh();
}

// --- Completion notice ---

void AchievementCompleteWindow::ShowComplete(const AchievementData& data) {
    AchievementCompleteWindow* window = Instance();
    if (!window) return;
    // The text is written before the window opens, so the art pointer that InitCtrl sets is needed
    // already at this point.
    window->CallInit();
    if (AchievementCompleteArtWin* art = window->mAchievementCompleteArtWin) {
        const RefAchievement& row = *data.mRefAchievement;
        Util::SetText(art->txtTip, SheetText(art->mTipFormat, {FormatArg(int64_t(row.FactoryID)),
                                                               FormatArg(Util::PercentStr(row.Profit))}));
    }
    OpenWindow();
}

void AchievementCompleteWindow::InitCtrl() {
    mAchievementCompleteArtWin = gameObject()->GetComponent<AchievementCompleteArtWin>();
    if (!mAchievementCompleteArtWin)
        engine::Log::Error("AchievementCompleteWindow template has no AchievementCompleteArtWin");
}

void AchievementCompleteWindow::InitMsg() {
    if (mAchievementCompleteArtWin)
        Ui::OnClick(mAchievementCompleteArtWin->btnOK, this, &AchievementCompleteWindow::OnOKClick);
}

void AchievementCompleteWindow::ClearMsg() {
    if (mAchievementCompleteArtWin)
        Ui::OffClick(mAchievementCompleteArtWin->btnOK, this, &AchievementCompleteWindow::OnOKClick);
}

void AchievementCompleteWindow::OnOKClick() {
    CloseWindow();
    DataMgr::Instance()->ShowIntertitialAd();
}

}  // namespace Kestrel
