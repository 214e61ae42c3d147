/*
 * Runs two kinds of button that can play a rewarded video. RefreshAD stores the ad kind, and for
 * ConditionBtn the check result, and sets how the button looks; a later click acts on that stored
 * state. A finished video is counted first and then reported through mCommonEvent. Constructors
 * and destructors add and remove the click handler in pairs.
 */
#include "ui/buttons/ConditionBtn.h"

#include "economy/data/DataMgr.h"
#include "economy/noad/NoAdMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/numbers/FrameworkUtil.h"
#include "framework/util/EnumNames.h"
#include "ui/art/ButtonArt.h"
#include "ui/buttons/AdClicks.h"
#include "ui/buttons/FreeBtn.h"
#include "ui/core/UiElements.h"

namespace Kestrel {

namespace {
// Adds one to the count of this ad kind; without a NoAdMgr the video is only logged.
void CountVideo(CommonAdType adType) {
    engine::Log::Info("SuccessAD adType {}", EnumToString(adType));
    if (NoAdMgr::HasInstance()) NoAdMgr::Instance()->IncLimitCount(adType, 1);
}
}  // namespace

ConditionBtn::ConditionBtn(ConditionBtnArtView* view) : mConditionBtnArtView(view) {
    if (view) Ui::OnClick(view->btnMain, this, &ConditionBtn::OnNormal);
}

ConditionBtn::~ConditionBtn() {
    if (mConditionBtnArtView) Ui::OffClick(mConditionBtnArtView->btnMain, this, &ConditionBtn::OnNormal);
}

void ConditionBtn::RefreshAD(const CheckResult& checkResult, double reward, CommonAdType adType) {
    RefreshAD(checkResult, reward, IsVideoLimitReached(adType), adType);
}

// State is stored before the view is tested, so it is up to date even with no view. A locked check
// hides the whole button and leaves the rest untouched.
void ConditionBtn::RefreshAD(const CheckResult& checkResult, double reward, bool forceDisableAD,
                             CommonAdType adType) {
    mCheckResult = checkResult;
    mAdType = adType;
    ConditionBtnArtView* view = mConditionBtnArtView;
    if (!view) return;
    if (checkResult.mCheckStatus == CheckStatus::Fail_Locked) {
        Ui::SetShown(view->gameObject(), false);
        return;
    }
    Ui::SetShown(view->gameObject(), true);
    Util::SetText(view->txtReward, FrameworkUtil::ShortStr(reward));
    // A failed condition offers the video, clickable only when one is ready. With forceDisableAD
    // set, the same failure falls through to the end: mSuccess is false, so the button is shown
    // but disabled and the video info is hidden.
    if (!checkResult.mSuccess && !forceDisableAD) {
        const bool ready = DataMgr::Instance()->IsRewardADReady();
        Ui::SetInteractable(view->btnMain, ready);
        Ui::SetShown(view->goADInfo, ready);
        return;
    }
    Ui::SetInteractable(view->btnMain, checkResult.mSuccess);
    Ui::SetShown(view->goADInfo, false);
}

void ConditionBtn::OnNormal() {
    CountAdTriggerClick();
    // Uses the result of the last RefreshAD; the condition is not checked again at the click.
    if (mCheckResult.mSuccess)
        mCommonEvent.Invoke(false);
    else
        DataMgr::Instance()->ShowRewardAD(mAdType, [this] { SuccessAD(); });
    DataMgr::Instance()->LightImpact();
}

void ConditionBtn::SuccessAD() {
    CountVideo(mAdType);
    mCommonEvent.Invoke(true);
}

AdvertisementBtn::AdvertisementBtn(engine::Button* button) : btnMain(button) {
    Ui::OnClick(btnMain, this, &AdvertisementBtn::OnNormal);
}

AdvertisementBtn::~AdvertisementBtn() {
    Ui::OffClick(btnMain, this, &AdvertisementBtn::OnNormal);
}

void AdvertisementBtn::RefreshAD(CommonAdType adType) {
    mAdType = adType;
    Ui::SetInteractable(btnMain, !IsVideoLimitReached(adType));
}

void AdvertisementBtn::OnNormal() {
    CountAdTriggerClick();
    DataMgr::Instance()->ShowRewardAD(mAdType, [this] { SuccessAD(); });
    DataMgr::Instance()->LightImpact();
}

// The count goes up before the event, so a listener that calls RefreshAD already sees this video
// included.
void AdvertisementBtn::SuccessAD() {
    CountVideo(mAdType);
    mCommonEvent.Invoke(true);
}

}  // namespace Kestrel
