#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "framework/util/FeatureSwitch.h"

#include "framework/events/CommonAdType.h"
#include "framework/save/CfgKeys.h"
#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Ad removal, permanent or until an end time; the banner follows it. For players who own it, the
// daily use count of each rewarded-video place, so free rewards stop after a daily limit.
class NoAdMgr : public LogicSingleton<NoAdMgr> {
public:
    static inline FeatureSwitch IsEnabled;
    // More counters than this in the cache empties it before the next one is made.
    static constexpr size_t kMaxCachedLimits = 20;
    static constexpr int64_t kMaxNoAdAheadSecs = 366LL * 86400;

    void Init() override;

    bool IsNoAdForever() const { return mNoAd && mNoAd->Val(); }
    double LeftTimeOfNoAd() const;
    bool IsNoAd() const;
    // The banner shows when the game wants one and the player has not removed ads.
    bool mIsShowBanner() const;
    void ProcessBanner();

    // Permanent removal; hides the banner at once.
    void NoAd();
    // Temporary removal for `secs` more seconds (from its end while it runs, else from now). The
    // banner follows at the next ProcessBanner.
    void IncNoAdForSecs(int64_t secs);

    // Today's use counter of a place. Counters of earlier days are other keys, so a new day starts
    // at 0.
    std::shared_ptr<IntCfgKey> QueryLimitCfg(CommonAdType limitActionType);
    int32_t QueryUsedCount(CommonAdType limitActionType);
    // Counts only while the player owns ad removal.
    void IncLimitCount(CommonAdType limitActionType, int32_t count);
    // While the player owns ad removal: today's count has reached maxCount. Otherwise false.
    bool IsLimiteForMax(CommonAdType limitActionType, int32_t maxCount);
    // Deletes the counters of other days from the store.
    void ClearNoUsedData();

    std::unique_ptr<BoolCfgKey> mNoAd;         // "Global_NoAd"
    std::unique_ptr<LongCfgKey> mNoAdEndTime;  // "Global_NoAd_EndTime"; 0 = none
    std::unique_ptr<StrListCfgKey> mKeys;      // "NoAdLimit_Keys": the counters made so far
    std::map<std::string, std::shared_ptr<IntCfgKey>> mLimits;

private:
    void NotifyNoAdChange();
    void DropCached(std::string key);  // a copy: the caller may pass a key owned by the cache
};

}  // namespace Kestrel
