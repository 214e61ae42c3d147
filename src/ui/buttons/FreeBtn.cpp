/*
 * Drives a purchase button that switches between paying and watching a video. A refresh stores the
 * check result and ad kind, then sets visibility, price, badge and clickability from them. A later
 * tap reads the stored result, not the widgets, to choose between starting a video and reporting a
 * payment. A finished video comes back through SuccessAD, which reports on the same event with
 * true.
 */
#include "ui/buttons/FreeBtn.h"

#include <cstring>
#include <memory>

#include "economy/adtrigger/AdTriggerMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/noad/NoAdMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/data/BaseDataMgr.h"
#include "framework/numbers/Util.h"
#include "framework/util/EnumNames.h"
#include "ui/art/ButtonArt.h"
#include "ui/buttons/AdClicks.h"
#include "ui/core/UiElements.h"

namespace Kestrel {

namespace {
// Compares representations, not values: a NaN price matches itself and so is not formatted again
// each frame, while 0.0 and -0.0 count as different.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

// Without a NoAdMgr instance no limit applies, so videos stay on offer.
bool IsVideoLimitReached(CommonAdType adType) {
    if (!NoAdMgr::HasInstance()) return false;
    return NoAdMgr::Instance()->IsLimiteForMax(adType, DataMgr::Instance()->CommonAD2LimitCount(adType));
}

// With a null view the object pointers stay null; the other methods test mFreeBtnArtView before
// they touch the widgets.
FreeBtn::FreeBtn(FreeBtnArtView* view) : mFreeBtnArtView(view) {
    if (!view) {
        engine::Log::Error("FreeBtn without its art record");
        return;
    }
    gameObject = view->gameObject();
    transform = &gameObject->transform();
    txtSubDesc = view->txtSubDesc;
    Ui::OnClick(view->btnMain, this, &FreeBtn::OnNormal);
    Ui::SetShown(txtSubDesc, false);
}

// The click handler was registered with this object's address, so it has to be removed before the
// object goes away.
FreeBtn::~FreeBtn() {
    if (mFreeBtnArtView) Ui::OffClick(mFreeBtnArtView->btnMain, this, &FreeBtn::OnNormal);
}

void FreeBtn::RefreshAD(const CheckResult& checkResult, double cost, CommonAdType adType) {
    RefreshAD(checkResult, cost, IsVideoLimitReached(adType), adType);
}

void FreeBtn::RefreshAD(const CheckResult& checkResult, double cost, bool forceDisableAD,
                        CommonAdType adType) {
    // Stored ahead of the early returns, so OnNormal and StateName follow the latest check even
    // when nothing is drawn.
    mCheckResult = checkResult;
    mAdType = adType;
    if (!mFreeBtnArtView) return;
    FreeBtnArtView* view = mFreeBtnArtView;
    if (checkResult.mCheckStatus == CheckStatus::Fail_Locked) {
        Ui::SetShown(gameObject, false);
        return;
    }
    Ui::SetShown(gameObject, true);
    const bool max = checkResult.mCheckStatus == CheckStatus::Fail_MAX;
    mCostText.Show(view->txtCost, cost, max);
    // Short of cash with videos allowed, the ad's readiness alone decides clickability and the
    // badge. With forceDisableAD set, the same status drops to the lines below, where mSuccess
    // decides and the badge is hidden.
    if (checkResult.mCheckStatus == CheckStatus::Fail_CoinNotEnough && !forceDisableAD) {
        const bool ready = DataMgr::Instance()->IsRewardADReady();
        Ui::SetInteractable(view->btnMain, ready);
        Ui::SetShown(view->goADInfo, ready);
        if (ready) mAdText.Show(view->txtAdDesc, cost, false);
        return;
    }
    Ui::SetInteractable(view->btnMain, checkResult.mSuccess);
    Ui::SetShown(view->goADInfo, false);
}

void FreeBtn::PriceText::Show(engine::Text* text, double price, bool max) {
    if (!text) return;
    // FrameworkUtil::ShortStr's setting, read as it does.
    const BaseDataMgrBase* data = BaseDataMgrBase::Active();
    const bool decimals = data && data->ShowDecimal();
    // At "MAX" the price and decimals are ignored, since they do not appear in the text. Otherwise
    // a repeat of price 1500 with the same setting counts as the same, but flipping the decimals
    // setting forces a new format.
    const bool same = mShown && mMax == max && (max || (mDecimals == decimals && SameBits(mPrice, price)));
    // Comparing with the text on screen catches a change made by other code, which the remembered
    // price alone would miss.
    if (same && text->GetText() == mText) return;
    mShown = true;
    mMax = max;
    mPrice = price;
    mDecimals = decimals;
    mText.clear();
    if (max)
        mText = "MAX";
    else
        Util::AppendShortStr(mText, price, decimals);
    text->SetText(mText);
}

void FreeBtn::Hide(const CheckResult& checkResult, CommonAdType adType) {
    mCheckResult = checkResult;
    mAdType = adType;
    if (mFreeBtnArtView) Ui::SetShown(gameObject, false);
}

void FreeBtn::OnNormal() {
    CountAdTriggerClick();
    if (mCheckResult.mCheckStatus == CheckStatus::Fail_CoinNotEnough) {
        DataMgr::Instance()->ShowRewardAD(mAdType, [this] { SuccessAD(); });
    } else {
        mCommonEvent.Invoke(false);
    }
    DataMgr::Instance()->LightImpact();
}

// The count goes up before the event, so a listener that refreshes the button already sees the new
// total against the limit.
void FreeBtn::SuccessAD() {
    engine::Log::Info("SuccessAD adType {}", EnumToString(mAdType));
    if (NoAdMgr::HasInstance()) NoAdMgr::Instance()->IncLimitCount(mAdType, 1);
    mCommonEvent.Invoke(true);
}

// The order sets precedence: a visible button at its top level reads "max" whether or not it can
// be tapped, and the badge matters only once it is clickable.
std::string FreeBtn::StateName() const {
    if (!mFreeBtnArtView || !gameObject || !gameObject->ActiveInHierarchy()) return "hidden";
    if (mCheckResult.mCheckStatus == CheckStatus::Fail_MAX) return "max";
    if (!Ui::IsInteractable(mFreeBtnArtView->btnMain)) return "disabled";
    return Ui::IsShown(mFreeBtnArtView->goADInfo) ? "video" : "cash";
}

}  // namespace Kestrel
