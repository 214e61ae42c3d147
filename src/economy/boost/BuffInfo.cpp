/*
 * Keeps a boost alive by comparing the wall clock with one saved end time. OpenBuffer moves that
 * time forward; LogicUpdate drives a one-second check that resets it to 0 once it has passed. Both
 * report through NotifyChange, so listeners hear of an end at the next check, while IsEffect
 * already turns false at the exact second.
 */
#include "economy/boost/BuffInfo.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/numbers/Saturating.h"
#include "framework/numbers/Util.h"
#include "framework/observable/Subject.h"
#include "framework/save/LoadedValue.h"

namespace Kestrel {

BuffInfo::BuffInfo(BuffType buffType, Subject* changed)
    : mBuffType(buffType),
      mEndTime(std::make_unique<LongCfgKey>("Buff_" + EnumToString(buffType) + "_EndTime", 0)),
      mCountDown(
          1.0f, [this] { OnProcessBuff(); }, "BuffInfo." + EnumToString(buffType)),
      mChanged(changed) {
    // A boost lasts minutes and no play stacks a day of them; a later end time comes from a damaged
    // save and would pay double for days.
    const int64_t latest = SaturatingAdd(Util::CurrentSeconds(), kMaxAheadSecs);
    LoadedValue::AtMost(*mEndTime, latest, "the 24-hour limit");
}

bool BuffInfo::IsEffect() const {
    return Util::CurrentSeconds() < mEndTime->Val();
}

int64_t BuffInfo::LeftTime() const {
    return SaturatingSub(mEndTime->Val(), Util::CurrentSeconds());
}

double BuffInfo::LeftTimeOfDouble() const {
    return double(mEndTime->Val()) - Util::CurrentSecondsOfDouble();
}

// Adds to whatever time is left: at 1000 with an end time of 1060, 60 more seconds give 1120; with
// an end time of 900 they give 1060.
void BuffInfo::OpenBuffer(int64_t secs) {
    if (secs <= 0) {
        engine::Log::Error("OpenBuffer mBuffType {} refused {} seconds", EnumToString(mBuffType), secs);
        return;
    }
    const int64_t now = Util::CurrentSeconds();
    mEndTime->SetVal(SaturatingAdd(std::max(mEndTime->Val(), now), secs));
    NotifyChange(true);
}

void BuffInfo::LogicUpdate() {
    // An end time of 0 means not running, so an idle boost does not tick.
    if (mEndTime->Val() < 1) return;
    mCountDown.Tick();
}

void BuffInfo::OnProcessBuff() {
    if (IsEffect()) return;
    engine::Log::Info("OnProcessBuff mBuffType {} EndTime{} Timeout", EnumToString(mBuffType),
                      mEndTime->Val());
    // Clearing the end time stops the ticking, so one end is announced once, even for a boost that
    // ran out while the game was closed.
    mEndTime->SetVal(0);
    NotifyChange(false);
}

void BuffInfo::NotifyChange(bool isOpen) {
    EventManager::Broadcast(LGEventProfitOpen(isOpen));
    if (mChanged) mChanged->Notify();
}

}  // namespace Kestrel
