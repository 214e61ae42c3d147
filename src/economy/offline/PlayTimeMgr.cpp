/*
 * Adds up the play time from frame times and saves it in steps of BroadcastInterval, broadcasting
 * the new total after each step. Init creates the keys that the other methods read, so it must run
 * first.
 */
#include "economy/offline/PlayTimeMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/events/EventManager.h"
#include "framework/numbers/Saturating.h"
#include "framework/numbers/Util.h"

namespace Kestrel {

void PlayTimeMgr::Init() {
    mKeyPlaySecs = std::make_unique<DoubleCfgKey>("Global_PlaySecs", 0.0);
    mKeyPlayStartTime = std::make_unique<LongCfgKey>("Global_PlayStartTime", 0);
    // Written only while it is 0, so later launches keep the first start time.
    if (mKeyPlayStartTime->Val() == 0) mKeyPlayStartTime->SetVal(Util::CurrentSeconds());
    mLGPlayTimeChange.mChangeVal = BroadcastInterval;
    IsEnabled = true;
}

void PlayTimeMgr::LogicUpdate() {
    mPassTime += engine::Time::DeltaTime();
    if (mPassTime <= float(BroadcastInterval)) return;
    // The remainder is kept: 10.25 seconds count as 10 and leave 0.25. A frame of 25 seconds is
    // worked off over several updates, one step each.
    mPassTime -= float(BroadcastInterval);
    mKeyPlaySecs->SetVal(mKeyPlaySecs->Val() + BroadcastInterval);
    mLGPlayTimeChange.mNewVal = mKeyPlaySecs->Val();
    EventManager::Broadcast(mLGPlayTimeChange);
    engine::Log::Info("Notify LGPlayTimeChange {}", mKeyPlaySecs->Val());
}

double PlayTimeMgr::mPlaySecs() const {
    return mKeyPlaySecs->Val();
}

int32_t PlayTimeMgr::mPlayMinutes() const {
    return int32_t(mKeyPlaySecs->Val() / 60.0);
}

int32_t PlayTimeMgr::mPlayDays() const {
    const int64_t since = SaturatingSub(Util::CurrentSeconds(), mKeyPlayStartTime->Val());
    // A clock set back before the first launch counts as day 0, not as a negative day.
    return since <= 0 ? 0 : int32_t(since / 86400);
}

}  // namespace Kestrel
