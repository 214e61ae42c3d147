#pragma once

#include <cstdint>
#include <memory>

#include "economy/boost/BuffType.h"
#include "framework/save/CfgKeys.h"
#include "framework/timing/CountDown.h"

namespace Kestrel {

class Subject;

// A boost that runs until a saved wall-clock end time, so it keeps running across restarts and
// while the game is closed. Its end is noticed by a one-second check.
class BuffInfo {
public:
    static constexpr int64_t kMaxAheadSecs = 24 * 3600;
    // `changed` is notified whenever the boost starts or ends.
    BuffInfo(BuffType buffType, Subject* changed);

    bool IsEffect() const;            // the wall clock is before the end time
    int64_t LeftTime() const;         // end time − now (negative once over)
    double LeftTimeOfDouble() const;  // the same, with the fraction of the current second
    // Runs the boost `secs` more seconds from max(end time, now).
    void OpenBuffer(int64_t secs);
    void LogicUpdate();
    void OnProcessBuff();

    BuffType mBuffType;
    std::unique_ptr<LongCfgKey> mEndTime;  // "Buff_" + type name + "_EndTime"; 0 = not running
    CountDown mCountDown;

private:
    void NotifyChange(bool isOpen);

    Subject* mChanged;
};

}  // namespace Kestrel
