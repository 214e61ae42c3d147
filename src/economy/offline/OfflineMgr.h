#pragma once

#include <cstdint>
#include <memory>
#include "framework/util/FeatureSwitch.h"

#include "engine/core/Event.h"
#include "framework/save/CfgKeys.h"
#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Income earned while the game was in the background or closed: on return it pays part of what the
// current factory would have earned, and after a longer absence opens the offline window, which
// offers more for a rewarded video.
class OfflineMgr : public LogicSingleton<OfflineMgr> {
public:
    static inline FeatureSwitch IsEnabled;
    static constexpr const char* kOfflineWindow = "OfflineWindow";

    void Init() override;
    // The game goes to the background or closes (true), or comes back (false).
    void OnPause(bool pauseStatus);
    // Pays for an absence of `secs` seconds, one second from now.
    void OnOfflineSecondsLogic(int64_t secs);

    std::unique_ptr<LongCfgKey> mKeyLastTimes;  // "Global_LastTime": when the game last left; 0 = never
    engine::Event<int64_t> OnOfflineSeconds;    // the raw absence in seconds
    bool mIsPaused = false;
    // The absence, capped, that the offline window was last opened for (it offers a larger payment
    // over these seconds).
    int64_t mOfflineWindowSecs = 0;

private:
    void PayOffline(int64_t secs, bool openWindow);

    // The payment waiting for its second; paid at once when the game leaves before it runs, so
    // an absence is never lost to a quick quit (its leave time is already stored).
    bool mPayPending = false;
    int64_t mPendingSecs = 0;
    uint64_t mPayNumber = 0;  // which scheduled payment is the pending one
};

}  // namespace Kestrel
