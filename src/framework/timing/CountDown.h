#pragma once

#include <string>

#include "framework/util/Action.h"

namespace Kestrel {

// A repeating countdown its owner ticks each frame: every mTargetTime seconds of game time it
// calls mAction. A tick that reaches the period starts the next period from zero; the excess of
// that frame is dropped, and it fires at most once per tick.
class CountDown {
public:
    CountDown() = default;
    CountDown(float target, Action action, std::string name = {});

    void Tick();
    void Reset();     // time back to zero
    void Pause();     // stop counting, keeping the time
    void Resume();    // count on from the kept time
    void Stop();      // time to zero and stop counting
    void Start();     // time to zero and count
    void TryStart();  // start when stopped or paused; a running countdown keeps its time

    bool mEnable = true;
    float _mCurTime = 0.0f;
    float mTargetTime = 0.0f;
    Action mAction;
    std::string mName;  // a label for debugging
};

}  // namespace Kestrel
