/*
 * Ties each mission slot and each table row to its saved keys and moves slot progress. Every
 * progress change goes through SetData, which saves first and then announces the slot, so
 * listeners read the new value.
 */
#include "economy/modules/MissionInfo.h"

#include "engine/core/Time.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"

namespace Kestrel {

namespace {
// Slot 0 with field ID gives MissionInfo_0_ID. Existing saves are found by this exact shape, so
// changing it would lose them.
std::string SlotKey(int32_t index, const char* field) {
    return "MissionInfo_" + std::to_string(index) + "_" + field;
}
}  // namespace

MissionData::MissionData(std::shared_ptr<const RefMission> row)
    : refMission(std::move(row)),
      mState(std::make_unique<EnumCfgKey<MissionState>>(
          "MissionData_" + std::to_string(refMission->MissionId) + "_State", MissionState::Idle)) {}

// On a first start the type reads Null, which marks the slot as empty and ready to be filled.
MissionInfo::MissionInfo(int32_t missionIndex)
    : MissionIndex(missionIndex),
      mMissionID(std::make_unique<IntCfgKey>(SlotKey(missionIndex, "ID"), 0)),
      mData(std::make_unique<DoubleCfgKey>(SlotKey(missionIndex, "Data"), 0.0)),
      mTarget(std::make_unique<DoubleCfgKey>(SlotKey(missionIndex, "Target"), 0.0)),
      mReward(std::make_unique<IntCfgKey>(SlotKey(missionIndex, "Reward"), 0)),
      mRewardType(
          std::make_unique<EnumCfgKey<RewardType>>(SlotKey(missionIndex, "RewardType"), RewardType::Diamond)),
      mDesc(std::make_unique<StringCfgKey>(SlotKey(missionIndex, "Desc"), "")),
      mType(std::make_unique<EnumCfgKey<MissionType>>(SlotKey(missionIndex, "Type"), MissionType::Null)) {}

// A target of 0, as in a slot never filled, does not count as reached.
CheckResult MissionInfo::CanComplete() const {
    const double target = mTarget->Val();
    return target > 0 && mData->Val() >= target ? CheckResult::DefaultSuccess : CheckResult::DefaultFail;
}

// With a birth time of 100 and secs 1, this is true until game time 101.
bool MissionInfo::mIsLimitedIn(float secs) const {
    return engine::Time::GameTime() < double(mMissionBornTime) + double(secs);
}

void MissionInfo::IncData(double v) {
    SetData(mData->Val() + v);
}

void MissionInfo::ResetData() {
    SetData(0.0);
}

void MissionInfo::SetData(double v) {
    mData->SetVal(v);
    EventManager::Broadcast(LGMissionChange(MissionIndex));
}

}  // namespace Kestrel
