/*
 * Adds up frame time while enabled and calls back when the period is reached; the control methods
 * only set the time and the flag that Tick reads.
 */
#include "framework/timing/CountDown.h"

#include <utility>

#include "engine/core/Time.h"

namespace Kestrel {

CountDown::CountDown(float target, Action action, std::string name)
    : mTargetTime(target), mAction(std::move(action)), mName(std::move(name)) {}

void CountDown::Tick() {
    if (!mEnable) return;
    _mCurTime += engine::Time::DeltaTime();
    if (_mCurTime >= mTargetTime) {
        // Zeroed before the call, so an action that stops or restarts this countdown has the last
        // word.
        _mCurTime = 0.0f;
        if (mAction) mAction();
    }
}

void CountDown::Reset() {
    _mCurTime = 0.0f;
}

void CountDown::Pause() {
    mEnable = false;
}

void CountDown::Resume() {
    mEnable = true;
}

void CountDown::Stop() {
    _mCurTime = 0.0f;
    mEnable = false;
}

void CountDown::Start() {
    _mCurTime = 0.0f;
    mEnable = true;
}

void CountDown::TryStart() {
    if (mEnable) return;
    Start();
}

}  // namespace Kestrel
