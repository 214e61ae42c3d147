/*
 * Offers one reward in exchange for a rewarded video and pays it out once the video has been
 * watched. OpenWindow has Prepare set the texts, icon and amount before the window opens. The
 * chosen type stays in curRewardType, which the ad request, the payout and the close handler all
 * read. After a payout the fly button of that type is switched off and its timer restarted, while
 * closing the window hands the type back to the fly manager.
 */
#include "ui/windows/FlyRewardWindow.h"

#include "economy/boost/BufferMgr.h"
#include "economy/coin/CoinMgr.h"
#include "economy/coin/EarnLedger.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/fly/FlyMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenDriver.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/numbers/FrameworkUtil.h"
#include "framework/pool/ObjectPool.h"
#include "localization/ScriptLocalization.h"
#include "ui/art/WindowArt.h"
#include "ui/core/UiElements.h"
#include "ui/windows/ModelSpin.h"

namespace Kestrel {

namespace {
// The rewarded-video kind of a reward type.
CommonAdType AdTypeOf(FlyRewardType type) {
    // The reward type serves as an offset from the first fly video kind: value 0 gives
    // CommonAD_Fly_AddHero, and value 2 gives the kind two places after it. Both enums therefore
    // have to keep the same order, and a new reward type needs its video kind at the matching
    // place.
    return static_cast<CommonAdType>(int32_t(CommonAdType::CommonAD_Fly_AddHero) + int32_t(type));
}
}  // namespace

void FlyRewardWindow::OpenWindow(FlyRewardType type) {
    FlyRewardWindow* window = Instance();
    if (!window) {
        engine::Log::Error("open window fail window is null FlyRewardWindow");
        return;
    }
    // Content comes before opening, so the window does not appear with the texts and icon of the
    // previous reward.
    window->Prepare(type);
    OpenWindow();
}

void FlyRewardWindow::InitCtrl() {
    mFlyRewardArtWin = gameObject()->GetComponent<FlyRewardArtWin>();
    if (!mFlyRewardArtWin) engine::Log::Error("FlyRewardWindow template has no FlyRewardArtWin");
    // Hooked up here and not in InitMsg, so ClearMsg leaves this handler in place and it lasts
    // across openings.
    if (mFlyRewardArtWin) Ui::OnClick(mFlyRewardArtWin->btnSumit, this, &FlyRewardWindow::OnAdClick);
}

void FlyRewardWindow::Prepare(FlyRewardType type) {
    // The window may not have been opened before, and the art pointer read next is set in
    // InitCtrl.
    CallInit();
    FlyRewardArtWin* art = mFlyRewardArtWin;
    if (!art) return;
    // Returns to the plain icon layout first, since an earlier AddHero offer leaves the model
    // container shown and the icon hidden. AddHero swaps them again further down.
    Ui::SetShown(art->mContainerOfHeroModel, false);
    Ui::SetShown(art->imgIcon, true);
    curRewardType = type;
    // Cash shows an amount and the other types a description, so just one of the two texts is
    // visible.
    Ui::SetShown(art->txtReward, type == FlyRewardType::Coin);
    Ui::SetShown(art->txtDesc, type != FlyRewardType::Coin);
    switch (type) {
        case FlyRewardType::AddHero:
            Util::SetText(art->txtTitle, ScriptLocalization::Add());
            Util::SetText(art->txtDesc, ScriptLocalization::Add__0__Level_Ball_(),
                          FactoryMgr::Instance()->CurMaxHeroLevel());
            Ui::SetSprite(art->imgIcon, art->Sprite_FLY_AddRunner);
            RefreshAddHeroByAD();
            break;
        case FlyRewardType::AutoCollect:
            Util::SetText(art->txtTitle, ScriptLocalization::Auto_Collect());
            // The description names the buff's duration in seconds, or 0 while there is no buff
            // manager.
            Util::SetText(art->txtDesc, ScriptLocalization::Auto_Collect_For__0__Secs_(),
                          BufferMgr::HasInstance() ? BufferMgr::Instance()->mRealMaxAutoCollectTime : 0.0f);
            Ui::SetSprite(art->imgIcon, art->Sprite_FLY_AutoCollect);
            break;
        case FlyRewardType::Boost:
            Util::SetText(art->txtTitle, ScriptLocalization::Boost());
            Util::SetText(art->txtDesc, ScriptLocalization::SPEED_UP_FOR__0__SEC_(),
                          BufferMgr::HasInstance() ? BufferMgr::Instance()->mRealMaxBoostTime : 0.0f);
            Ui::SetSprite(art->imgIcon, art->Sprite_FLY_Boost);
            break;
        case FlyRewardType::Coin: {
            const DataMgr* data = DataMgr::Instance();
            const float seconds =
                engine::Random::Range(data->FlyCashRewardMinSeconds, data->FlyCashRewardMaxSeconds);
            // The cash is worth a random stretch of base income: at 50 per second and a draw of
            // 120 seconds it comes to 6000. It is kept in the member because SuccessAD pays
            // exactly this amount; drawing again there would pay something other than what was
            // shown.
            reward = FactoryMgr::Instance()->IncomeBasePerSec() * double(seconds);
            Util::SetText(art->txtTitle, ScriptLocalization::Free_Cash());
            Util::SetText(art->txtReward, FrameworkUtil::ShortStr(reward));
            Ui::SetSprite(art->imgIcon, art->Sprite_FLY_Coin);
            break;
        }
        case FlyRewardType::Profit:
            Util::SetText(art->txtTitle, ScriptLocalization::PROFIT());
            Util::SetText(art->txtDesc, ScriptLocalization::PROFIT_X2_For__0__SEC_(),
                          DataMgr::Instance()->MaxProfitSecs);
            Ui::SetSprite(art->imgIcon, art->Sprite_FLY_profit);
            break;
        case FlyRewardType::SpecialHero:
            break;
    }
}

void FlyRewardWindow::OnPreOpen() {
    // The panel starts at zero size so that OnOpen can let it grow to full size.
    if (mFlyRewardArtWin && mFlyRewardArtWin->bg)
        mFlyRewardArtWin->bg->transform().SetLocalScale(glm::vec3(0.0f));
}

void FlyRewardWindow::OnOpen() {
    if (!mFlyRewardArtWin || !mFlyRewardArtWin->bg) return;
    engine::Transform* bg = &mFlyRewardArtWin->bg->transform();
    // The tween ignores the time scale, so the panel also grows while the game is slowed or
    // paused. Without a tween driver the full size is set at once; otherwise the panel would stay
    // at the zero size from OnPreOpen and not be seen.
    if (engine::TweenDriver* tweens = engine::TweenDriver::Current())
        tweens->Scale(bg, glm::vec3(1.0f), 0.3f).SetUnscaled();
    else
        bg->SetLocalScale(glm::vec3(1.0f));
}

void FlyRewardWindow::InitMsg() {
    if (mFlyRewardArtWin) Ui::OnClick(mFlyRewardArtWin->btnClose, this, &FlyRewardWindow::OnCloseClick);
}

void FlyRewardWindow::ClearMsg() {
    if (mFlyRewardArtWin) Ui::OffClick(mFlyRewardArtWin->btnClose, this, &FlyRewardWindow::OnCloseClick);
}

void FlyRewardWindow::RefreshAddHeroByAD() {
    engine::GameObject* container = mFlyRewardArtWin ? mFlyRewardArtWin->mContainerOfHeroModel : nullptr;
    if (!container) return;
    Ui::SetShown(container, true);
    Ui::SetShown(mFlyRewardArtWin->imgIcon, false);
    // A model from an earlier offer goes back to the pool before the pointer is overwritten, or it
    // would stay in the container with nothing left to recycle it.
    if (mHeroModelOfAdBtn) ObjectPool::Instance()->Recycle(mHeroModelOfAdBtn);
    mHeroModelOfAdBtn = ShowSpinningModel(container, FactoryMgr::Instance()->CurMaxHeroShowPrefab());
    if (mHeroModelOfAdBtn) {
        // Grows from zero like the panel, and here too the full size is set directly when there is
        // no driver to run the tween.
        mHeroModelOfAdBtn->transform().SetLocalScale(glm::vec3(0.0f));
        if (engine::TweenDriver* tweens = engine::TweenDriver::Current())
            tweens->Scale(&mHeroModelOfAdBtn->transform(), glm::vec3(1.0f), 0.3f);
        else
            mHeroModelOfAdBtn->transform().SetLocalScale(glm::vec3(1.0f));
    }
}

void FlyRewardWindow::RefreshSpecial() {
    engine::GameObject* container = mFlyRewardArtWin ? mFlyRewardArtWin->mContainerOfHeroModel : nullptr;
    if (!container) return;
    Ui::SetShown(container, true);
    Ui::SetShown(mFlyRewardArtWin->imgIcon, false);
    if (mHeroModelOfAdBtn) ObjectPool::Instance()->Recycle(mHeroModelOfAdBtn);
    mHeroModelOfAdBtn = ShowSpinningModel(container, "Kestrel/Hero/SpecialHero");
}

void FlyRewardWindow::OnAdClick() {
    engine::Log::Info("OnAdClick");
    // Nothing is granted here; the callback pays out, and SuccessAD then takes the type from
    // curRewardType.
    DataMgr::Instance()->ShowRewardAD(AdTypeOf(curRewardType), [this] { SuccessAD(); });
}

void FlyRewardWindow::SuccessAD() {
    // A local copy keeps the payout and the fly button steps on the same type, even if a handler
    // called in between prepares the window for another one.
    const FlyRewardType type = curRewardType;
    switch (type) {
        case FlyRewardType::AddHero:
            EventManager::Broadcast(UIEventSummonHeroByAD());
            break;
        case FlyRewardType::AutoCollect:
            if (BufferMgr::HasInstance()) BufferMgr::Instance()->OpenAutoCollect();
            break;
        case FlyRewardType::Boost:
            if (BufferMgr::HasInstance()) BufferMgr::Instance()->OpenBoost();
            break;
        case FlyRewardType::Coin: {
            // The icons start from the button that was tapped, with the window's own object as the
            // fallback position.
            const glm::vec3 from =
                Ui::PositionOr(mFlyRewardArtWin ? mFlyRewardArtWin->btnSumit : nullptr, gameObject());
            EventManager::Broadcast(LGCoinFly(CurrencyType::Cash, from, 0.75f, 20));
            // The scope has to be alive while AddCoin runs, so that the cash is booked as a flying
            // bonus. It ends with this case, before the window is closed.
            EarnLedger::Scope bonus(EarnSource::FlyingBonus);
            CoinMgr::Instance()->AddCoin(reward);
            break;
        }
        case FlyRewardType::Profit:
            if (BufferMgr::HasInstance()) BufferMgr::Instance()->OpenProfitBuff(-1);
            break;
        case FlyRewardType::SpecialHero:
            EventManager::Broadcast(UIEventSpecialHeroByAD());
            break;
    }
    // The window may already have been closed by the time the video reports back, so it is closed
    // only if it is still open.
    if (hasOpen) CloseWindow();
    if (FlyMgr::IsEnabled && FlyMgr::HasInstance()) {
        if (FlyBtnLogic* logic = FlyMgr::Instance()->FlyBtnLogicOf(type)) {
            // The button's own state is changed before the broadcast, so a listener that reads it
            // finds the button already switched off and its time at zero.
            logic->IsShowFlyBtn = false;
            logic->mFlyBtnPassTime = 0.0f;
        }
        EventManager::Broadcast(LGEventShowFlyBtn(type, false));
    }
}

void FlyRewardWindow::OnCloseClick() {
    if (curRewardType == FlyRewardType::AddHero && mHeroModelOfAdBtn) {
        ObjectPool::Instance()->Recycle(mHeroModelOfAdBtn);
        // Clearing the pointer keeps the next AddHero offer from recycling the same model a second
        // time.
        mHeroModelOfAdBtn = nullptr;
    }
    CloseWindow();
    if (FlyMgr::IsEnabled && FlyMgr::HasInstance()) FlyMgr::Instance()->OpenFlyBtn(curRewardType);
}

}  // namespace Kestrel
