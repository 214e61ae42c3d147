/*
 * Decides whether ads are removed, from a permanent flag or an end time, and counts the uses of
 * each rewarded place per day. Init loads the saved keys and has to run before the calls that
 * change them. A change of status goes out through NotifyNoAdChange as a save request and a change
 * event. The daily counts live in the store: mLimits only caches them, and mKeys lists their keys
 * so that ClearNoUsedData can find the old ones.
 */
#include "economy/noad/NoAdMgr.h"

#include <algorithm>

#include "economy/data/DataMgr.h"
#include "economy/noad/LocalDate.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/numbers/Saturating.h"
#include "framework/numbers/Util.h"
#include "framework/save/CfgPublicData.h"
#include "framework/save/LoadedValue.h"

namespace Kestrel {

namespace {
std::string LimitKeyOf(CommonAdType type, const std::string& day) {
    return "NoAdLimit_" + EnumToString(type) + "_" + day;
}
}  // namespace

void NoAdMgr::Init() {
    mNoAd = std::make_unique<BoolCfgKey>("Global_NoAd", false);
    mNoAdEndTime = std::make_unique<LongCfgKey>("Global_NoAd_EndTime", 0);
    // A bought ad-free period may be long, but not beyond a year and a day.
    LoadedValue::AtMost(*mNoAdEndTime, SaturatingAdd(Util::CurrentSeconds(), kMaxNoAdAheadSecs),
                        "the 366-day limit");
    mKeys = std::make_unique<StrListCfgKey>("NoAdLimit_Keys", std::vector<std::string>{});
    // Runs after the keys exist, since the banner choice asks IsNoAd, which reads them.
    ProcessBanner();
    IsEnabled = true;
}

double NoAdMgr::LeftTimeOfNoAd() const {
    if (!mNoAdEndTime || mNoAdEndTime->Val() == 0) return 0.0;
    // An end already past gives 0, not a negative time.
    return std::max(double(mNoAdEndTime->Val()) - Util::CurrentSecondsOfDouble(), 0.0);
}

bool NoAdMgr::IsNoAd() const {
    return IsNoAdForever() || LeftTimeOfNoAd() > 0.0;
}

bool NoAdMgr::mIsShowBanner() const {
    return DataMgr::IsEnabled() && DataMgr::Instance()->mIsShowBanner && !IsNoAd();
}

void NoAdMgr::ProcessBanner() {
    if (mIsShowBanner())
        DataMgr::Instance()->ShowBannerAD();
    else
        DataMgr::Instance()->HideBannerAD();
}

void NoAdMgr::NoAd() {
    mNoAd->SetVal(true);
    ProcessBanner();
    NotifyNoAdChange();
}

void NoAdMgr::IncNoAdForSecs(int64_t secs) {
    // A negative amount would shorten a running period, so it is refused.
    if (secs <= 0) {
        engine::Log::Error("NoAdMgr IncNoAdForSecs refused {} seconds", secs);
        return;
    }
    const int64_t now = Util::CurrentSeconds();
    const int64_t end = mNoAdEndTime->Val();
    // With now at 1000 and 300 seconds added, an end of 1600 moves to 1900, while a past end of
    // 400 gives 1300.
    mNoAdEndTime->SetVal(SaturatingAdd(end > now ? end : now, secs));
    NotifyNoAdChange();
}

void NoAdMgr::NotifyNoAdChange() {
    EventManager::Broadcast(LGEventGameSave());
    EventManager::Broadcast(LGEventNoAdChange(IsNoAd()));
}

std::shared_ptr<IntCfgKey> NoAdMgr::QueryLimitCfg(CommonAdType limitActionType) {
    const std::string key = LimitKeyOf(limitActionType, TodayText());
    auto found = mLimits.find(key);
    if (found != mLimits.end()) return found->second;
    // The 21st counter still fits, because the test is for more than 20; the request for a 22nd
    // empties the cache first.
    if (mLimits.size() > kMaxCachedLimits) {
        // The stored counts stay; a counter asked for again is read back from the store.
        while (!mLimits.empty())
            DropCached(mLimits.begin()->first);
    }
    auto counter = std::make_shared<IntCfgKey>(key, 0);
    mLimits.emplace(key, counter);
    return counter;
}

int32_t NoAdMgr::QueryUsedCount(CommonAdType limitActionType) {
    return QueryLimitCfg(limitActionType)->Val();
}

void NoAdMgr::IncLimitCount(CommonAdType limitActionType, int32_t count) {
    if (!IsNoAd()) return;
    if (count <= 0) {
        engine::Log::Error("NoAdMgr IncLimitCount refused a count of {}", count);
        return;
    }
    auto counter = QueryLimitCfg(limitActionType);
    // Summed in 64 bits, so a count near the int limit stops there instead of wrapping.
    const int64_t sum = int64_t(counter->Val()) + count;
    counter->SetVal(int32_t(std::min<int64_t>(sum, INT32_MAX)));
    auto& keys = mKeys->_val;
    // A key is listed once, at its first counted use. The list is edited in place, so it needs its
    // own Save.
    if (std::find(keys.begin(), keys.end(), counter->Key()) == keys.end()) {
        keys.push_back(counter->Key());
        mKeys->Save();
    }
}

bool NoAdMgr::IsLimiteForMax(CommonAdType limitActionType, int32_t maxCount) {
    if (!IsNoAd()) return false;
    return QueryUsedCount(limitActionType) >= maxCount;
}

void NoAdMgr::ClearNoUsedData() {
    // Read once, so all keys are compared with the same day even if midnight passes during the
    // loop.
    const std::string today = TodayText();
    std::vector<std::string> kept;
    for (const auto& key : mKeys->Val()) {
        engine::Log::Info("ClearNoUsedData key:{}", key);
        if (key.find(today) != std::string::npos) {
            kept.push_back(key);
            continue;
        }
        DropCached(key);
        engine::SettingsStore::Instance().DeleteKey(key);
    }
    mKeys->SetVal(std::move(kept));
}

void NoAdMgr::DropCached(std::string key) {
    auto it = mLimits.find(key);
    if (it == mLimits.end()) return;
    mLimits.erase(it);
    // Its key leaves the registry with it, so the counter can be made again without being taken for
    // a second saved value of the same key.
    CfgPublicData::mCfgKeys.Remove(key);
}

}  // namespace Kestrel
