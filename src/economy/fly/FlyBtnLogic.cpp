/*
 * Runs the timed life of one flying reward button: opening starts the clock, each update adds the
 * frame time, and the button closes when its time is up or its owner no longer enables its type.
 * State changes before the event goes out, so listeners read the new state.
 */
#include "economy/fly/FlyBtnLogic.h"

#include "economy/data/DataMgr.h"
#include "economy/fly/FlyMgr.h"
#include "engine/core/Time.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"

namespace Kestrel {

FlyBtnLogic::FlyBtnLogic(FlyRewardType flyRewardType, FlyMgr* owner)
    : mFlyRewardType(flyRewardType), mOwner(owner) {}

void FlyBtnLogic::OpenFlyBtn() {
    // An open button keeps its elapsed time, so opening it again does not extend its life.
    if (IsShowFlyBtn) return;
    mFlyBtnPassTime = 0.0f;
    IsShowFlyBtn = true;
    EventManager::Broadcast(LGEventShowFlyBtn(mFlyRewardType, true));
}

void FlyBtnLogic::CloseFlyBtn() {
    IsShowFlyBtn = false;
    mFlyBtnPassTime = 0.0f;
    EventManager::Broadcast(LGEventShowFlyBtn(mFlyRewardType, false));
}

void FlyBtnLogic::UpdateFlyBtn() {
    if (!IsShowFlyBtn) return;
    mFlyBtnPassTime += engine::Time::DeltaTime();
    const bool lifeOver = mFlyBtnPassTime >= float(DataMgr::Instance()->MaxAdBtnSecs);
    if (lifeOver || (mOwner && !mOwner->IsFlyTypeEnable(mFlyRewardType))) CloseFlyBtn();
}

float FlyBtnLogic::mFlyBtnLeftTime() const {
    return IsShowFlyBtn ? float(DataMgr::Instance()->MaxAdBtnSecs) - mFlyBtnPassTime : 0.0f;
}

}  // namespace Kestrel
