#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/data/BaseDataMgr.h"
#include "framework/data/DataAssets.h"
#include "framework/events/CommonAdType.h"
#include "framework/events/FlyRewardType.h"
#include "framework/save/CfgKeys.h"
#include "framework/timing/CountDown.h"
#include "framework/util/Action.h"

namespace Kestrel {

struct LGEventGameSave;
struct LGEventFactoryUnlock;
struct LGEventFactoryUpLevel;
struct LGEventFloorUnlock;

// The global data manager: the economy's tunable settings (a scene may set other values than these
// construction defaults), the game-wide id counters, the store flush (every 60 seconds and whenever
// the game asks for a save), the store's backups (at launch once every value is checked, and every ten
// minutes of play), and the one gate through which the game asks for rewarded videos,
// interstitials and the banner.
class DataMgr : public BaseDataMgr<DataMgr> {
public:
    static constexpr float kSaveIntervalSecs = 60.0f;
    static constexpr float kPlayBackupIntervalSecs = 600.0f;

    void Init(std::string_view resDir) override;
    void LogicUpdate() override;
    void SaveData();
    // Saves, then backs the store up: the launch copy once every manager has loaded and checked its
    // values, so that no backup holds a value the game would refuse.
    void TakeLaunchBackup();
    // Backs the saved store up as a play copy (every ten minutes of play, and at quit).
    void TakePlayBackup();
    bool ShowDecimal() const override { return mShowDecimal; }

    const std::string& ResDir() const { return mResDir; }
    // Saves that reached the disk, and saves that did not.
    int SaveCount() const { return mSaveCount; }
    int FailedSaveCount() const { return mFailedSaveCount; }

    // Item ids, 1, 2, 3, … across the whole game and across runs.
    int32_t NewItemID();
    // Ids for this run only: 0, 1, 2, …; after 2147483646 the next is 0 again.
    static int32_t NewDynamicID();

    int32_t CommonAD2LimitCount(CommonAdType adType) const;
    // The advance of a character of the 3D earn text.
    float GetSpace(char32_t ch) const;

    // The ad gate. A rewarded video calls `doneCallBack` only when it was watched to the end (at
    // once when the player owns ad removal).
    // False in a run without videos, and while the ad platform's videos keep failing to load, so
    // that no button offers a video that will not come.
    bool IsRewardADReady() const;
    // Makes rewarded videos unavailable for the whole run (--no-videos): none is ready and a request
    // plays nothing and rewards nothing.
    static inline bool sRewardVideosOff = false;
    void ShowRewardAD(CommonAdType commonAdType, Action doneCallBack);
    void ShowIntertitialAd();
    // An interstitial has ended (any of them, also those the ad strategy runs): tells the game with
    // LGInterShown, on which the ad triggers start counting again.
    void IntertitialAdEnd();
    void ShowBannerAD();
    void HideBannerAD();

    // Reports to the operator's analytics; this game sends none.
    void ReportFactoryUnlock(int32_t) {}
    void ReportFloorUnlock(int32_t, int32_t) {}
    void ReportFloorPrestigeUp(int32_t, int32_t) {}
    void ReportFactoryUpLevel(int32_t) {}
    void ReportAdRewardCount() {}
    void ReportAdInterCount() {}
    void ReportAdTotalCount() {}

    void UpdateTouchSpeed();
    void AddTouchAcc() { mTouchAcc = Touch_MaxAcc; }

    // --- Settings ---
    int32_t MaxShowFlyTime = 60;
    int32_t MaxAdBtnSecs = 15;
    std::vector<FlyRewardType> FlyRewardTypes{FlyRewardType::AddHero, FlyRewardType::Boost,
                                              FlyRewardType::Coin, FlyRewardType::Profit};
    float FlyCashRewardMinSeconds = 60.0f;
    float FlyCashRewardMaxSeconds = 90.0f;
    float GoldCashRewardMinSeconds = 30.0f;
    float GoldCashRewardMaxSeconds = 90.0f;
    bool mIsShowBanner = true;
    int32_t TriggerAdAfterSecs = 120;
    int32_t TriggerAdAfterClickCount = 20;
    int64_t OfflineRewardMinSeconds = 60;
    int64_t OfflineRewardMaxSeconds = 300;
    float OfflineRewardDefaultMulti = 0.1f;
    int32_t MaxAutoCollectSecs = 60;
    float IntervalOfAutoCollectSecs = 0.5f;
    int32_t MaxProfitSecs = 60;
    float MAX_BOOST_TIME = 60.0f;
    bool mIsShowFlyTxt = true;
    glm::vec3 FlyEarnTxtOffset{0.0f, 0.8f, 0.0f};
    float FlyEarnTxtRandom = 0.2f;
    float FlyTxtBaseScale = 0.1f;
    float FlyTxtMultiByLevel = 0.01f;
    // Characters as UTF-8 texts, one per entry.
    std::vector<std::string> mHalfStr{".", "i"};
    float mHalfWidth = 1.0f;
    std::vector<std::string> mFullStr{"1"};
    float mFullWidth = 2.75f;
    float mDoubleWidth = 3.0f;
    // Cash texts below 1000 show two decimals instead of rounding up (set by the scene).
    bool mShowDecimal = false;
    // Diamonds are a currency of their own; this game keeps them off.
    bool mEnableDiamond = false;
    // Sprite resource paths; the scene sets them.
    std::string Sprite_Coin;
    std::string Sprite_Silver;
    std::string Sprite_Diamond;
    int32_t mDefaultAdLimitCount = 10;
    // Per video kind, its daily limit for ad-free players; the first scene fills it.
    SerializableDictionary<CommonAdType, int32_t> mCommonAd2CountDict;
    bool mEnableScaleScene = true;
    float mTouchSpeed = 1.0f;
    float Touch_MaxSpeed = 2.0f;
    float Touch_MinAcc = -5.0f;
    float mTouchAcc = -5.0f;
    float Touch_MaxAcc = 5.0f;

    // --- Saved values (made in Init) ---
    std::unique_ptr<IntCfgKey> mKeyMaxItemID;      // "Global_MaxItemID"
    std::unique_ptr<IntCfgKey> mKeyAdRewardCount;  // "Global_AdRewardCount"
    std::unique_ptr<IntCfgKey> mKeyAdInterCount;   // "Global_AdInterCount"

    static inline int32_t _mDynamicID = 0;
    // The place that asked for the last rewarded video.
    CommonAdType mLastRewardType = CommonAdType::CommonAD_Income;

private:
    void OnGameSave(const LGEventGameSave&) { SaveData(); }
    void OnFactoryUnlock(const LGEventFactoryUnlock&) { SaveData(); }
    void OnFactoryUpLevel(const LGEventFactoryUpLevel&) { SaveData(); }
    void OnFloorUnlock(const LGEventFloorUnlock&) { SaveData(); }
    static void RestartAdTriggers();

    std::string mResDir;
    std::unique_ptr<CountDown> mSaveCountDown;
    std::unique_ptr<CountDown> mPlayBackupCountDown;
    int mSaveCount = 0;
    int mFailedSaveCount = 0;
    bool mInited = false;
};

}  // namespace Kestrel
