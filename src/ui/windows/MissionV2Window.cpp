/*
 * Fills the mission list, lets a row claim its reward and animates the change to the next mission.
 * OnInitData copies the active missions into the adapter, whose row holders draw them through
 * SetData and Refresh. A claim goes from the row to MissionMgr; the row itself moves only when
 * LGMissionReward comes back with its index, and the list is refilled once the row has slid out.
 * Progress and language changes just raise mRowsChanged, which LogicUpdate turns into one redraw.
 */
#include "ui/windows/MissionV2Window.h"

#include "economy/modules/MissionMgr.h"
#include "economy/noad/NoAdMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenDriver.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/numbers/FrameworkUtil.h"
#include "localization/I18N.h"
#include "ui/art/MissionArt.h"
#include "ui/buttons/ConditionBtn.h"
#include "ui/core/UiElements.h"
#include "ui/lists/OSAListArtView.h"

namespace Kestrel {

namespace {
const std::string kCoinSprite = "Kestrel/UI/Sprites/coin";
const std::string kDiamondSprite = "Kestrel/UI/Sprites/diamond";

// Groups the two coin rewards as cash, so that the sprite in Refresh and the currency that flies
// in OnCompleteClick are chosen by the same test.
bool PaysCash(RewardType type) {
    return type == RewardType::Coin || type == RewardType::DynamicCoin;
}
}  // namespace

// --- Row ---

MissionListItemVH::MissionListItemVH() = default;

// The tween's callbacks hold a raw pointer to this row, so the tween has to stop before the row is
// gone.
MissionListItemVH::~MissionListItemVH() {
    tweener.Kill();
}

// On failure both the art pointer and btnComplete stay null, which is why the row's other methods
// test them before use.
void MissionListItemVH::CollectViews(engine::GameObject* root) {
    mMissionItemArtView = root ? root->GetComponent<MissionItemArtView>() : nullptr;
    if (!mMissionItemArtView) {
        engine::Log::Error("MissionV2Window: a row without MissionItemArtView");
        return;
    }
    btnComplete = std::make_unique<ConditionBtn>(mMissionItemArtView->btnComplete);
    btnComplete->mCommonEvent.Add(this, &MissionListItemVH::OnCompleteClick);
}

// Places the row in one of three ways: a row that has just slid out comes in from -offsetBgX (-750
// to 0), an idle row is put at 0, and a row still sliding keeps its position, so a list reset does
// not cut its animation short.
void MissionListItemVH::SetData(MissionInfo* mission) {
    if (mSlideIn) {
        mSlideIn = false;
        TweenBgTo(-offsetBgX, 0.0f, {});
    } else if (!IsSliding()) {
        SetBgX(0.0f);
    }
    missionInfo = mission;
    Refresh();
    // Runs after Refresh, which returns early without a mission and leaves the old texts in place;
    // hiding the row here keeps them from being seen. A slot of type Null is hidden too.
    if (mMissionItemArtView)
        Ui::SetShown(mMissionItemArtView->gameObject(),
                     mission && mission->mMissionType() != MissionType::Null);
}

// Draws the row from the current mission values and leaves its position alone, so it can run again
// whenever progress moves.
void MissionListItemVH::Refresh() {
    MissionItemArtView* art = mMissionItemArtView;
    if (!art || !missionInfo) return;
    const double target = missionInfo->mTarget->Val();
    const double progress = missionInfo->mData->Val();
    const std::string targetText = FrameworkUtil::ShortStr(target);
    // Descriptions are looked up in the "Language" sheet; one that is no key there shows as written.
    Util::SetText(art->txtDesc, I18N::Instance()->getValue(missionInfo->mDesc->Val(),
                                                           std::vector<FormatArg>{FormatArg(targetText)}));
    // Progress may pass the target, so both the bar and the text are capped: 50 of 200 fills 0.25,
    // while 300 of 200 fills 1 and shows the target on both sides of the slash. A target of 0
    // gives an empty bar instead of a division by zero.
    Ui::SetFill(art->imgFill, target > 0 ? float(std::min(1.0, progress / target)) : 0.0f);
    Util::SetText(art->txtProgress, FrameworkUtil::ShortStr(std::min(progress, target)) + "/" + targetText);
    const RewardType rewardType = missionInfo->mRewardType->Val();
    Ui::SetSprite(art->imgReward, PaysCash(rewardType) ? kCoinSprite : kDiamondSprite);
    if (btnComplete)
        btnComplete->RefreshAD(missionInfo->CanComplete(), double(missionInfo->mReward->Val()),
                               CommonAdType::CommonAD_MissionSkip);
}

void MissionListItemVH::OnCompleteClick(bool isAD) {
    // A row on its way out already shows the next mission's slot: a second tap there collects nothing.
    if (!missionInfo || IsSliding() || !MissionMgr::HasInstance()) return;
    // An ordinary tap needs a finished mission. A tap that comes with a video goes through
    // regardless, since the video stands in for the rest of the goal.
    if (!isAD && !missionInfo->CanComplete().mSuccess) return;
    // Reward type and start position are taken before OnCompleteMission, because completing can
    // put the next mission into this same slot.
    const RewardType rewardType = missionInfo->mRewardType->Val();
    const glm::vec3 from = Ui::PositionOr(mMissionItemArtView ? mMissionItemArtView->btnComplete : nullptr,
                                          mMissionItemArtView ? mMissionItemArtView->gameObject() : nullptr);
    if (PaysCash(rewardType))
        EventManager::Broadcast(LGCoinFly(CurrencyType::Cash, from, 20));
    else if (rewardType == RewardType::Diamond)
        EventManager::Broadcast(LGCoinFly(CurrencyType::Diamond, from, 20));
    MissionMgr::Instance()->OnCompleteMission(missionInfo->MissionIndex);
    // Only a claim made through a video counts towards the skip limit; a mission finished by
    // playing leaves the count as it is.
    if (isAD && NoAdMgr::HasInstance())
        NoAdMgr::Instance()->IncLimitCount(CommonAdType::CommonAD_MissionSkip, 1);
}

void MissionListItemVH::RemoveMissionItem(std::function<void()> onRemove) {
    // Remembered until the next SetData, which then brings the new mission in from the left
    // instead of placing it directly.
    mSlideIn = true;
    // Stops a slide that may still be running; otherwise two tweens would both write the
    // background's x.
    tweener.Kill();
    // Starts from where the background is now, not from 0, so a row caught at -300 on its way in
    // leaves from there without a jump.
    TweenBgTo(Ui::AnchoredPosition(mMissionItemArtView ? mMissionItemArtView->bg : nullptr).x, offsetBgX,
              std::move(onRemove));
}

void MissionListItemVH::SetBgX(float x) {
    engine::RectTransform* bg = mMissionItemArtView ? mMissionItemArtView->bg : nullptr;
    if (!bg) return;
    Ui::SetAnchoredPosition(bg, {x, 0.0f});
}

// Moves the background from one x to the other in kSlideSecs and then calls onDone, which may be
// empty.
void MissionListItemVH::TweenBgTo(float from, float to, std::function<void()> onDone) {
    engine::TweenDriver* driver = engine::TweenDriver::Current();
    // Set at once, so the row is not seen at its old place before the tween's first step.
    SetBgX(from);
    // With no driver or no background the row jumps to its end position and onDone still runs; the
    // list refill after a claim depends on that call.
    if (!driver || !mMissionItemArtView || !mMissionItemArtView->bg) {
        SetBgX(to);
        if (onDone) onDone();
        return;
    }
    tweener = driver
                  ->Value(
                      from, to, kSlideSecs, [this](float x) { SetBgX(x); }, mMissionItemArtView->bg)
                  .OnComplete([this, onDone = std::move(onDone)] {
                      // Cleared before onDone, because onDone can refill the list and so start the
                      // slide-in on this same row. Clearing afterwards would throw away the new
                      // tween's handle, and IsSliding needs the row to count as idle by then.
                      tweener = engine::Tween();
                      if (onDone) onDone();
                  });
}

// --- Window ---

void MissionV2Window::InitCtrl() {
    mMissionArtWin = gameObject()->GetComponent<MissionArtWin>();
    if (!mMissionArtWin || !mMissionArtWin->mOSAListArtView) {
        engine::Log::Error("MissionV2Window template has no MissionArtWin with a list");
        return;
    }
    // OnInitData is handed over as the adapter's callback and is also called by OnPreOpen, so it
    // has to cope with running before the list's data exists.
    mMissionListAdapter = AttachListAdapter<MissionListAdapter>(mMissionArtWin->mOSAListArtView, this,
                                                                &MissionV2Window::OnInitData);
}

void MissionV2Window::InitMsg() {
    if (mMissionArtWin) Ui::OnClick(mMissionArtWin->btnClose, this, &MissionV2Window::OnCloseClick);
    EventManager::AddListener<LGMissionChange>(this, &MissionV2Window::OnMissionChange);
    EventManager::AddListener<LGMissionReward>(this, &MissionV2Window::OnMissionReward);
    // Descriptions are looked up when a row is drawn: a new language draws them again.
    I18N::OnLanguageChanged.Add(this, &MissionV2Window::OnLanguageChanged);
}

void MissionV2Window::ClearMsg() {
    if (mMissionArtWin) Ui::OffClick(mMissionArtWin->btnClose, this, &MissionV2Window::OnCloseClick);
    EventManager::RemoveListener<LGMissionChange>(this, &MissionV2Window::OnMissionChange);
    EventManager::RemoveListener<LGMissionReward>(this, &MissionV2Window::OnMissionReward);
    I18N::OnLanguageChanged.Remove(this, &MissionV2Window::OnLanguageChanged);
}

// Rebuilds the whole list from the manager's active missions. Without a manager the list is reset
// to empty.
void MissionV2Window::OnInitData() {
    if (!mMissionListAdapter || !mMissionListAdapter->Data()) {
        engine::Log::Info("mMissionListAdapter.Data  is NULL");
        return;
    }
    std::vector<MissionListItemVM> items;
    if (MissionMgr::HasInstance())
        for (MissionInfo* info : MissionMgr::Instance()->mActivedMissionList())
            items.push_back({info});
    mMissionListAdapter->ResetItems(std::move(items));
}

void MissionV2Window::LogicUpdate() {
    if (!mRowsChanged || !mMissionListAdapter) return;
    mRowsChanged = false;
    // Sliding rows are skipped: the slot of a row on its way out may already hold the next
    // mission, and a redraw would change its text while the collected one is still leaving.
    for (MissionListItemVH* row : mMissionListAdapter->VisibleHolders())
        if (!row->IsSliding()) row->Refresh();
}

void MissionV2Window::OnCloseClick() {
    engine::Log::Info("OnCloseClick");
    CloseWindow();
}

void MissionV2Window::OnMissionChange(const LGMissionChange&) {
    // Cash changes at every score touch; the rows are redrawn once per frame at most.
    mRowsChanged = true;
}

void MissionV2Window::OnMissionReward(const LGMissionReward& e) {
    if (!mMissionListAdapter) return;
    // Rows are matched by mission index, not by list position. The refill is passed on as the
    // end-of-slide callback, so the rows are not reassigned until the collected one has left.
    for (MissionListItemVH* row : mMissionListAdapter->VisibleHolders())
        if (row->missionInfo && row->missionInfo->MissionIndex == e.mMissionIndex)
            row->RemoveMissionItem([this] { OnInitData(); });
}

}  // namespace Kestrel
