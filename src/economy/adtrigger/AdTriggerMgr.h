#pragma once

#include <cstdint>
#include <functional>
#include "framework/util/FeatureSwitch.h"

#include "framework/events/GameEvents.h"
#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Paces interstitials: after a stretch of game time with no ad it opens the ad hint window (ten
// seconds of income for watching one); after a number of presses on the ad and price buttons it
// plays one at once and pays ten seconds of income. Every ad request restarts both counts.
class AdTriggerMgr : public LogicSingleton<AdTriggerMgr> {
public:
    using ShouldIgnoreAD = std::function<bool()>;

    static inline FeatureSwitch IsEnabled;

    void Init() override;
    void LogicUpdate();

    // One press of an ad, condition or free button.
    void IncClickCount();
    // The time trigger's action: the hint window, unless ads are skipped or removed.
    void ShowAd();
    // The click trigger's action: an interstitial and ten seconds of income, unless skipped or removed.
    void ShowAdNoHint();
    bool IsIgnoreAD() const;

    // Both counters back to zero: after any ad the player has a full period before the next.
    void ResetTrigger();
    void OnRewardAD(const LGRVRewardUser& e);
    void OnInterAD(const LGInterShown& e);
    void Clear() {}

    bool mIsAdWinShow() const { return _mIsAdWinShow; }
    void SetmIsAdWinShow(bool shown) { _mIsAdWinShow = shown; }

    ShouldIgnoreAD mShouldIgnoreAD;
    float mCurShowAdTime = 0.0f;  // game time since the triggers last restarted
    int32_t mClickCount = 0;      // button presses since the triggers last restarted

private:
    void UpdateShowAdTime();
    // What both triggers do first: restart the counts, log, and say whether an ad may follow (not
    // while the hook says to skip ads, nor once the player owns ad removal).
    bool BeginTriggeredAd();
    static bool OwnsAdRemoval();
    bool _mIsAdWinShow = false;
};

}  // namespace Kestrel
