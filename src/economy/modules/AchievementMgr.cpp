/*
 * Counts made products toward per-factory achievements and lets reached ones be collected. Init
 * builds one data object per table row, grouped by factory, and then listens for product events.
 * An event reaches only its own factory's list, where AddValue counts it until the target is met
 * and announces that moment. Complete then saves the collected state, from which GetProfit sums
 * the bonuses.
 */
#include "economy/modules/AchievementMgr.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"

namespace Kestrel {

// --- One achievement ---

AchievementData::AchievementData(std::shared_ptr<const RefAchievement> row)
    : mRefAchievement(std::move(row)) {
    const std::string id = std::to_string(mRefAchievement->Index);
    mState = std::make_unique<EnumCfgKey<AchievementState>>("Achievement_" + id + "_State",
                                                            AchievementState::Doing);
    mCurValue = std::make_unique<IntCfgKey>("Achievement_" + id + "_CurValue", 0);
    // A stored state the game never writes would leave the achievement neither open nor collected.
    const AchievementState state = mState->Val();
    if (state != AchievementState::Doing && state != AchievementState::Complete) {
        engine::Log::Error("Achievement {} has stored state {}; it is worked on again", id, int32_t(state));
        mState->SetVal(AchievementState::Doing);
    }
    if (mCurValue->Val() < 0) {
        engine::Log::Error("Achievement {} has stored count {}; it counts from 0", id, mCurValue->Val());
        mCurValue->SetVal(0);
    }
}

// Difficulty 1.5 with Condition 5 gives 7.5, so 7 products are needed.
int32_t AchievementData::mCondition() const {
    return int32_t(mRefAchievement->Difficulty * float(mRefAchievement->Condition));
}

float AchievementData::mProgress() const {
    const int32_t condition = mCondition();
    // A row needing no product is reached at once.
    return condition > 0 ? float(mCurValue->Val()) / float(condition) : 1.0f;
}

// Reached but not yet collected; a collected achievement answers false although its count still
// meets the target.
bool AchievementData::mCanComplete() const {
    return mState->Val() == AchievementState::Doing && mCurValue->Val() >= mCondition();
}

void AchievementData::AddValue(int32_t floorID, int32_t add) {
    const int32_t rowFloor = mRefAchievement->FloorID;
    // A row with FloorID 0 accepts products of every floor.
    if (rowFloor != floorID && rowFloor != 0) return;
    // Counting stops at the target, so the broadcast below is sent on the step that reaches it and
    // is not repeated by later products.
    if (mState->Val() != AchievementState::Doing || mCanComplete()) return;
    // The sum is made in 64 bits so that a large count cannot overflow before it is clamped to the
    // int range.
    const int64_t next = int64_t(mCurValue->Val()) + add;
    mCurValue->SetVal(int32_t(std::clamp<int64_t>(next, 0, INT32_MAX)));
    if (mCanComplete()) EventManager::Broadcast(LGAchievementCanComplete(mRefAchievement->FactoryID));
}

void AchievementData::Complete() {
    if (!mCanComplete()) return;
    // The state is saved before the notice and the broadcast, so a listener that asks GetProfit
    // already gets the new bonus.
    mState->SetVal(AchievementState::Complete);
    if (AchievementMgr::HasInstance()) AchievementMgr::Instance()->mSubject.Notify();
    EventManager::Broadcast(LGAchievementCompleted(mRefAchievement->FactoryID, mRefAchievement->Index));
}

// --- Manager ---

void AchievementMgr::Init() {
    InitDic();
    EventManager::AddListener<LGEventAddProduct>(this, &AchievementMgr::OnAddProduct);
    IsEnabled = true;
}

// Appends to the lists, so it must run only once per manager.
void AchievementMgr::InitDic() {
    for (const auto& [index, row] : RefAchievement::cacheMap)
        if (row) mInfoDic[row->FactoryID].push_back(std::make_shared<AchievementData>(row));
}

void AchievementMgr::OnAddProduct(const LGEventAddProduct& e) {
    auto it = mInfoDic.find(e.mFactoryID);
    if (it == mInfoDic.end()) return;
    for (const auto& data : it->second)
        data->AddValue(e.mFloorID, 1);
}

// Adds up collected achievements only; reached ones count after Complete. A factory without
// achievements gives 0.
float AchievementMgr::GetProfit(int32_t facID) const {
    float profit = 0.0f;
    auto it = mInfoDic.find(facID);
    if (it == mInfoDic.end()) return profit;
    for (const auto& data : it->second)
        if (data->mState->Val() == AchievementState::Complete) profit += data->mRefAchievement->Profit;
    return profit;
}

// The returned list is a copy, but its entries are shared with the manager, so completing one
// through it changes the manager's data too.
AchievementMgr::DataList AchievementMgr::GetDataList(int32_t facID) const {
    engine::Log::Info("GetDataList facID {} infoDic {}", facID, mInfoDic.size());
    auto it = mInfoDic.find(facID);
    if (it == mInfoDic.end()) return {};
    engine::Log::Info("GetDataList facID {} dataList {}", facID, it->second.size());
    return it->second;
}

int32_t AchievementMgr::GetCanCompleteCount(int32_t facID) const {
    int32_t count = 0;
    auto it = mInfoDic.find(facID);
    if (it == mInfoDic.end()) return count;
    for (const auto& data : it->second)
        if (data->mCanComplete()) ++count;
    return count;
}

}  // namespace Kestrel
