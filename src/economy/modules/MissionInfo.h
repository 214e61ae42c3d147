#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/save/CfgKeys.h"
#include "refdata/CheckResult.h"
#include "refdata/RefEnums.h"
#include "refdata/tables/RefMission.h"

namespace Kestrel {

enum class MissionState : int32_t { Idle = 0, Doing = 1, Complete = 2 };

// The module's settings, made by the manager.
struct MissionCfg {
    int32_t mMaxMissionCount = 3;
    RewardType mDefaultRewardType = RewardType::Diamond;
    float mDynamicCoinRewardSecs = 100.0f;
    bool mUseDynamicMission = true;
};

// The life of one mission-table row: offered once, in table order, then collected.
class MissionData {
public:
    explicit MissionData(std::shared_ptr<const RefMission> row);

    void Complete() { mState->SetVal(MissionState::Complete); }

    std::shared_ptr<const RefMission> refMission;
    std::unique_ptr<EnumCfgKey<MissionState>> mState;  // "MissionData_{id}_State"
};

// One of the mission slots; every value is saved, so the slots survive restarts.
class MissionInfo {
public:
    explicit MissionInfo(int32_t missionIndex);

    MissionType mMissionType() const { return mType->Val(); }
    // Complete once the target (above 0) is reached.
    CheckResult CanComplete() const;
    // Still within `secs` of game time since the mission was put in the slot.
    bool mIsLimitedIn(float secs) const;
    // Progress += v (or := 0), then LGMissionChange with the slot number.
    void IncData(double v);
    void ResetData();
    void SetData(double v);
    // Empties the slot.
    void Reset() { mType->SetVal(MissionType::Null); }

    int32_t MissionIndex = 0;
    std::unique_ptr<IntCfgKey> mMissionID;                // the table row's id, 0 for a dynamic mission
    std::unique_ptr<DoubleCfgKey> mData;                  // progress
    std::unique_ptr<DoubleCfgKey> mTarget;                // target
    std::unique_ptr<IntCfgKey> mReward;                   // reward amount
    std::unique_ptr<EnumCfgKey<RewardType>> mRewardType;  // reward currency
    std::unique_ptr<StringCfgKey> mDesc;                  // "{0}" stands for the target
    std::unique_ptr<EnumCfgKey<MissionType>> mType;       // Null = empty slot
    float mMissionBornTime = 0.0f;                        // game time it was put in the slot
};

// A cumulative counter a table mission shows (totals since the module's first start).
template <class Key, class T>
class MissionTrigger {
public:
    MissionTrigger(std::string key) : mKey(std::make_unique<Key>(std::move(key), T{})) {}

    T Val() const { return mKey->Val(); }
    void IncData(T v) { mKey->SetVal(mKey->Val() + v); }
    void SetData(T v) { mKey->SetVal(v); }
    // Copies the counter into the slot's progress and tells the game.
    void ProcessMission(MissionInfo& info) const { info.SetData(double(mKey->Val())); }

private:
    std::unique_ptr<Key> mKey;
};

using DoubleMT = MissionTrigger<DoubleCfgKey, double>;
using IntMT = MissionTrigger<IntCfgKey, int32_t>;

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::MissionState, {Kestrel::MissionState::Idle, "Idle"},
                   {Kestrel::MissionState::Doing, "Doing"}, {Kestrel::MissionState::Complete, "Complete"});
