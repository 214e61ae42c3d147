#pragma once

#include <cstdint>
#include <memory>
#include "framework/util/FeatureSwitch.h"

#include "framework/events/GameEvents.h"
#include "framework/save/CfgKeys.h"
#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// The total time played, counted in the foreground in steps of 10 seconds, and the day of the
// first launch.
class PlayTimeMgr : public LogicSingleton<PlayTimeMgr> {
public:
    static inline FeatureSwitch IsEnabled;
    static constexpr int BroadcastInterval = 10;

    void Init() override;
    void LogicUpdate();

    double mPlaySecs() const;
    int32_t mPlayMinutes() const;
    int32_t mPlayDays() const;  // whole days since the first launch

    std::unique_ptr<DoubleCfgKey> mKeyPlaySecs;     // "Global_PlaySecs"
    std::unique_ptr<LongCfgKey> mKeyPlayStartTime;  // "Global_PlayStartTime"
    float mPassTime = 0.0f;
    LGPlayTimeChange mLGPlayTimeChange;
};

}  // namespace Kestrel
