/*
 * Runs three time-limited bonuses: the profit boost, the speed boost and auto collect. The profit
 * boost is a BuffInfo on the wall clock, while the other two count frame time in memory up to a
 * maximum and are switched off from LogicUpdate. Init reads its lengths from DataMgr and creates
 * mProfitBuff, so it must run before LogicUpdate and the profit methods.
 */
#include "economy/boost/BufferMgr.h"

#include <algorithm>

#include "economy/data/DataMgr.h"
#include "engine/core/Time.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"

namespace Kestrel {

void BufferMgr::Init() {
    mAutoCountDown = CountDown(
        DataMgr::Instance()->IntervalOfAutoCollectSecs,
        [] { EventManager::Broadcast(LGEventAutoCollectTrigger()); }, "BufferMgr.AutoCollect");
    ResetMaxBoostTimeByAdd(0);
    ResetMaxAutoCollectTimeByAdd(0);
    mProfitBuff = std::make_unique<BuffInfo>(BuffType::Profit_2, &mProfitSubject);
    IsEnabled = true;
}

void BufferMgr::LogicUpdate() {
    UpdateAutoCollect();
    UpdateBoost();
    mProfitBuff->LogicUpdate();
}

void BufferMgr::OpenProfitBuff(int64_t secs) {
    // -1 asks for the configured full length; 0 and other negative values reach OpenBuffer, which
    // refuses them.
    if (secs == -1) secs = DataMgr::Instance()->MaxProfitSecs;
    mProfitBuff->OpenBuffer(secs);
}

bool BufferMgr::ProfitOpen() const {
    return mProfitBuff->IsEffect();
}

float BufferMgr::QueryProfitMulti() const {
    return ProfitOpen() ? 2.0f : 1.0f;
}

float BufferMgr::QueryProfitMultiTime() const {
    if (!ProfitOpen()) return 0.0f;
    // The clock can pass the end between the two reads, and the clamp keeps that from showing as a
    // negative time.
    return float(std::max(mProfitBuff->LeftTimeOfDouble(), 0.0));
}

float BufferMgr::mRealMaxProfitSecs() const {
    return float(DataMgr::Instance()->MaxProfitSecs);
}

void BufferMgr::OpenBoost() {
    BoostOpen = true;
    // Opening again restarts the time instead of adding to it: 20 s into a 60 s boost, the player
    // has 60 s left again, not 100.
    boostTime = 0.0f;
    EventManager::Broadcast(LGEventSpeedBoostOpen(true));
}

float BufferMgr::GetBoostTime() const {
    return mRealMaxBoostTime - boostTime;
}

float BufferMgr::GetBoostSpeedMul() const {
    return BoostOpen ? Boost_Mul : 1.0f;
}

void BufferMgr::OpenAutoCollect() {
    AutoCollectOpen = true;
    mAutoCollectTime = 0.0f;
    mAutoCountDown.Start();
    EventManager::Broadcast(LGEventAutoCollectOpen(true));
}

float BufferMgr::GetAutoCollectTime() const {
    return mRealMaxAutoCollectTime - mAutoCollectTime;
}

void BufferMgr::ResetMaxBoostTimeByAdd(float addSecs) {
    // Starts from the configured base each time, so additions do not pile up: with a base of 60,
    // adding 10 and later 20 gives 80.
    mRealMaxBoostTime = DataMgr::Instance()->MAX_BOOST_TIME + addSecs;
}

void BufferMgr::ResetMaxAutoCollectTimeByAdd(float addSecs) {
    mRealMaxAutoCollectTime = float(DataMgr::Instance()->MaxAutoCollectSecs) + addSecs;
}

void BufferMgr::UpdateBoost() {
    if (!BoostOpen) return;
    boostTime += engine::Time::DeltaTime();
    if (boostTime >= mRealMaxBoostTime) {
        boostTime = 0.0f;
        // Switched off before the broadcast, so a listener that asks for the speed multiplier
        // already gets 1.
        BoostOpen = false;
        EventManager::Broadcast(LGEventSpeedBoostOpen(false));
    }
}

void BufferMgr::UpdateAutoCollect() {
    if (!AutoCollectOpen) return;
    mAutoCollectTime += engine::Time::DeltaTime();
    // Ends at the full length, added seconds included, so the countdown the player sees reaches 0
    // exactly when auto collect stops.
    if (mAutoCollectTime >= mRealMaxAutoCollectTime) {
        mAutoCollectTime = 0.0f;
        AutoCollectOpen = false;
        EventManager::Broadcast(LGEventAutoCollectOpen(false));
    }
    // Also ticked in the frame that ends auto collect, so a collection due in that frame can still
    // fire, after the closing event.
    mAutoCountDown.Tick();
}

}  // namespace Kestrel
