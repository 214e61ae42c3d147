/*
 * Times the flying bonus and routes bonus-button calls to the logic of their reward type.
 * LogicUpdate must run each frame: it advances the wait, which ends in OpenFly, and then updates
 * the buttons. Init has to come first, since it creates them.
 */
#include "economy/fly/FlyMgr.h"

#include "economy/data/DataMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"

namespace Kestrel {

void FlyMgr::Init() {
    for (const auto& [type, name] : EnumNames<FlyRewardType>::kEntries) {
        const size_t at = size_t(type);
        // The list grows to the type's value, so gaps in the enumeration stay null and readers
        // check for that.
        if (mFlyBtnLogics.size() <= at) mFlyBtnLogics.resize(at + 1);
        mFlyBtnLogics[at] = std::make_unique<FlyBtnLogic>(type, this);
    }
    IsEnabled = true;
}

void FlyMgr::LogicUpdate() {
    UpdateFlyTime();
    for (const auto& logic : mFlyBtnLogics)
        if (logic) logic->UpdateFlyBtn();
}

// The wait stands still while a bonus is showing and resumes once IsShowFly is cleared.
void FlyMgr::UpdateFlyTime() {
    if (IsShowFly) return;
    curShowFlyTime += engine::Time::DeltaTime();
    if (curShowFlyTime >= float(DataMgr::Instance()->MaxShowFlyTime)) OpenFly();
}

void FlyMgr::OpenFly() {
    // Reset before the video check, so with videos off the next attempt comes after a full wait
    // and not on the next frame.
    curShowFlyTime = 0.0f;
    // Every flying reward is paid by a video: with videos switched off there is nothing to offer.
    if (DataMgr::sRewardVideosOff) return;
    IsShowFly = true;
    EventManager::Broadcast(LGEventShowFlyReward());
}

bool FlyMgr::IsFlyTypeEnable(FlyRewardType type) const {
    if (type != FlyRewardType::AddHero || !mFuncCheckAddHero) return true;
    return mFuncCheckAddHero();
}

void FlyMgr::OpenFlyBtn(FlyRewardType type) {
    if (DataMgr::sRewardVideosOff) return;
    if (!IsFlyTypeEnable(type)) {
        engine::Log::Info("FlyMgr IsFlyTypeEnable false {}", EnumToString(type));
        return;
    }
    if (FlyBtnLogic* logic = FlyBtnLogicOf(type)) logic->OpenFlyBtn();
}

void FlyMgr::CloseFlyBtn(FlyRewardType type) {
    if (FlyBtnLogic* logic = FlyBtnLogicOf(type)) logic->CloseFlyBtn();
}

FlyBtnLogic* FlyMgr::FlyBtnLogicOf(FlyRewardType type) {
    const auto at = size_t(type);
    if (at >= mFlyBtnLogics.size() || !mFlyBtnLogics[at]) {
        engine::Log::Error("FlyMgr has no button of reward type {}", EnumToString(type));
        return nullptr;
    }
    return mFlyBtnLogics[at].get();
}

}  // namespace Kestrel
