/*
 * Runs the prize wheel: it lays the prizes out around a circle, turns the wheel to a drawn one and
 * pays it. InitCtrl makes a SpinView for each child of the wheel, and opening gives each view its
 * prize and angle. LogicUpdate then reads the wheel's current rotation and moves the segments
 * along with it. A click event from the spin button leads to StartSpin, which draws an index and
 * starts the tween, and the tween's completion calls OnSpinEnd to pay. The tweener handle is the
 * shared state that tells the button code whether a turn is under way.
 */
#include "ui/windows/SpinWindow.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "economy/data/DataMgr.h"
#include "economy/modules/SpinMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Teardown.h"
#include "engine/tween/TweenDriver.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/numbers/FrameworkUtil.h"
#include "ui/art/SpinShopArt.h"
#include "ui/buttons/ConditionBtn.h"
#include "ui/core/UiElements.h"

namespace Kestrel {

// --- Segment ---

void SpinView::SetData(float angleDegrees, const SpinInfo* info) {
    angle = angleDegrees;
    spinInfo = info;
    SpinItemArtView* art = mSpinItemArtView;
    if (!art) return;
    art->gameObject()->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, angle));
    if (info && info->refSpin) {
        const double value = info->GetRewardValue();
        switch (info->refSpin->RewardType) {
            case RewardType::Diamond:
                Ui::SetSprite(art->imgIcon, DataMgr::Instance()->Sprite_Diamond);
                // The cast drops any fraction, so 5.9 would read 5; coins go through the short
                // form instead.
                Util::SetText(art->txtCount, std::to_string(int64_t(value)));
                break;
            case RewardType::Coin:
                Ui::SetSprite(art->imgIcon, DataMgr::Instance()->Sprite_Coin);
                Util::SetText(art->txtCount, FrameworkUtil::ShortStr(value));
                break;
            case RewardType::Item:
            case RewardType::DynamicCoin:
                break;
        }
    }
    Ui::SetShown(art->gameObject(), true);
}

void SpinView::Place(float wheelDegrees) {
    auto* rect =
        mSpinItemArtView ? mSpinItemArtView->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // Angle 0 is the top and growing angles run counter-clockwise: 0 gives (0, 1) and 90 gives
    // (-1, 0), each times the radius. So a prize reaches the top when the wheel stands at minus
    // the prize's own angle, which is the target StartSpin takes.
    const float a = glm::radians(wheelDegrees + angle);
    Ui::SetAnchoredPosition(rect, glm::vec2(-std::sin(a), std::cos(a)) * mRadius);
}

void SpinView::Clear() {
    spinInfo = nullptr;
    if (mSpinItemArtView) Ui::SetShown(mSpinItemArtView->gameObject(), false);
}

// --- Window ---

SpinWindow::SpinWindow() = default;
// Defined here, not in the header, because unique_ptr needs the complete AdvertisementBtn to
// delete it and the header only forward declares that type.
SpinWindow::~SpinWindow() = default;

void SpinWindow::InitCtrl() {
    mSpinArtWin = gameObject()->GetComponent<SpinArtWin>();
    if (!mSpinArtWin) {
        engine::Log::Error("SpinWindow template has no SpinArtWin");
        return;
    }
    btnSpin = std::make_unique<AdvertisementBtn>(mSpinArtWin->btnSpin);
    viewList.clear();
    if (mSpinArtWin->spinParent)
        for (engine::GameObject* child : mSpinArtWin->spinParent->Children()) {
            SpinView& view = viewList.emplace_back(child->GetComponent<SpinItemArtView>());
            // Measured from the template's layout before Place moves the segment; a position of
            // (30, 40) gives 50.
            view.mRadius = glm::length(Ui::AnchoredPosition(child->GetComponent<engine::RectTransform>()));
        }
}

void SpinWindow::LogicUpdate() {
    if (!mSpinArtWin || !mSpinArtWin->spinParent) return;
    const float wheel = mSpinArtWin->spinParent->transform().LocalEulerAngles().z;
    for (SpinView& view : viewList)
        view.Place(wheel);
}

void SpinWindow::InitMsg() {
    if (!mSpinArtWin) return;
    Ui::OnClick(mSpinArtWin->btnClose, this, &SpinWindow::OnCloseClick);
    if (btnSpin) btnSpin->mCommonEvent.Add(this, &SpinWindow::OnSpinClick);
}

void SpinWindow::ClearMsg() {
    if (!mSpinArtWin) return;
    Ui::OffClick(mSpinArtWin->btnClose, this, &SpinWindow::OnCloseClick);
    if (btnSpin) btnSpin->mCommonEvent.Remove(this, &SpinWindow::OnSpinClick);
}

void SpinWindow::OnPreOpen() {
    RefreshBtn();
    RefreshList();
    // The angles have just been set, so the segments are placed at once instead of at the next
    // update.
    LogicUpdate();
}

void SpinWindow::RefreshBtn() {
    if (!btnSpin) return;
    // Comes before the spinning check, so that the lock has the last word on the button.
    btnSpin->RefreshAD(CommonAdType::CommonAD_Spin);
    // While the wheel turns (it may still turn from before the window was closed) a tap does nothing.
    if (IsSpinning()) Ui::SetInteractable(btnSpin->btnMain, false);
}

void SpinWindow::RefreshList() {
    const std::vector<SpinInfo>* infos = SpinMgr::HasInstance() ? &SpinMgr::Instance()->infoList : nullptr;
    const size_t n = infos ? infos->size() : 0;
    for (size_t i = 0; i < viewList.size(); ++i) {
        // Prizes are spread evenly: with 8 of them, number 2 gets -90 degrees. The view keeps a
        // pointer into infoList, so that vector must not reallocate while views still refer to it.
        if (i < n)
            viewList[i].SetData(-360.0f / float(n) * float(i), &(*infos)[i]);
        else
            viewList[i].Clear();
    }
}

void SpinWindow::OnCloseClick() {
    CloseWindow();
}

void SpinWindow::OnSpinClick(bool) {
    // One turn pays one prize, so a tap that arrives during a turn draws nothing.
    if (IsSpinning()) return;
    StartSpin();
    if (btnSpin) Ui::SetInteractable(btnSpin->btnMain, false);
}

void SpinWindow::StartSpin() {
    if (!SpinMgr::HasInstance() || !mSpinArtWin || !mSpinArtWin->spinParent) return;
    // The draw comes before the turn; the wheel only shows the result, and OnSpinEnd pays this
    // same index.
    const int32_t index = SpinMgr::Instance()->GetSpinIndex();
    engine::Log::Info("Get Spin: {}", index);
    float target = 0.0f;
    for (const SpinView& view : viewList)
        if (view.spinInfo && view.spinInfo->refSpin->Index == index) target = -view.angle;
    engine::Transform& wheel = mSpinArtWin->spinParent->transform();
    const float current = wheel.LocalEulerAngles().z;
    engine::TweenDriver* tweens = engine::TweenDriver::Current();
    if (!tweens) {
        // Without a tween driver the wheel cannot turn; the prize is still paid.
        wheel.SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, target));
        OnSpinEnd(index);
        return;
    }
    // The turn is relative: from 45 to a target of 90 it is 90 - 45 + 1080 = 1125, which ends at
    // 1170, three full turns past 90. Keeping the handle in tweener is what lets IsSpinning block
    // further taps.
    tweener = tweens->LocalRotateBy(&wheel, glm::vec3(0.0f, 0.0f, target - current + kFullTurns), kSpinSecs)
                  .OnComplete([this, index] { OnSpinEnd(index); });
}

void SpinWindow::OnSpinEnd(int32_t drawnIndex) {
    // Cleared before the RefreshBtn below, which locks the button for as long as IsSpinning holds.
    tweener = engine::Tween();
    const SpinInfo* info = SpinMgr::HasInstance() ? SpinMgr::Instance()->GetSpinInfo(drawnIndex) : nullptr;
    if (info) {
        info->GetReward();
        // The count belongs to this game: the next one in the process starts at 0.
        static engine::TeardownOnce sCountAtEnd;
        sCountAtEnd.Touch("SpinWindow::sSpinCount", [] { sSpinCount = 0; });
        ++sSpinCount;
        // The flight is for show, as GetReward has already paid: 3 diamonds fly 3, 200 fly 50, 0.4
        // still flies 1, and other prizes fly 20 as cash.
        const bool diamond = info->refSpin->RewardType == RewardType::Diamond;
        // A diamond prize flies one coin per diamond, up to a burst the screen can show.
        const int32_t coins = diamond ? int32_t(std::clamp(info->GetRewardValue(), 1.0, 50.0)) : 20;
        EventManager::Broadcast(LGCoinFly(diamond ? CurrencyType::Diamond : CurrencyType::Cash,
                                          gameObject()->transform().Position(), LGCoinFly::kDefaultRadius,
                                          coins));
    }
    RefreshBtn();
}

}  // namespace Kestrel
