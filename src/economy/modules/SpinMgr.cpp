/*
 * Runs the prize wheel by weighted draw. InitDic turns the spin table into infoList and adds up
 * the weights, GetSpinIndex draws a number up to that total, and SpinIndexFor walks the same list
 * to find the row it falls on. The resulting Index leads through GetSpinInfo to the prize, whose
 * GetReward pays it.
 */
#include "economy/modules/SpinMgr.h"

#include <algorithm>
#include <limits>

#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/core/Log.h"
#include "framework/numbers/Util.h"

namespace Kestrel {

double SpinInfo::GetRewardValue() const {
    if (!refSpin) return 0.0;
    switch (refSpin->RewardType) {
        case RewardType::Coin:
            return FactoryMgr::Instance()->IncomeBasePerSec() * double(refSpin->Value);
        case RewardType::Item:
            return 1.0;
        case RewardType::Diamond:
        case RewardType::DynamicCoin:
            return double(refSpin->Value);
    }
    return 0.0;
}

void SpinInfo::GetReward() const {
    if (!refSpin) return;
    // The value is worked out again at payment, so a Coin prize follows the income of that moment,
    // not one read earlier.
    const double value = GetRewardValue();
    switch (refSpin->RewardType) {
        case RewardType::Diamond:
            DataMgr::Instance()->AddDiamond(value);
            break;
        case RewardType::Coin:
            if (CoinMgr::HasInstance()) CoinMgr::Instance()->AddCoin(value);
            break;
        case RewardType::Item:
        case RewardType::DynamicCoin:
            break;
    }
}

void SpinMgr::Init() {
    InitDic();
    IsEnabled = true;
}

void SpinMgr::InitDic() {
    infoList.clear();
    totalProbability = 0;
    for (const auto& [index, row] : RefSpin::cacheMap) {
        // Rows without data are dropped here because the lookups below read refSpin without a null
        // check.
        if (!row) continue;
        // A negative weight would pull the running sum back and make earlier rows win more often;
        // such a row is kept on the wheel but never drawn.
        if (row->Probability < 0)
            engine::Log::Error("SpinMgr prize {} has weight {}; it is never drawn", row->Index,
                               row->Probability);
        infoList.emplace_back(row);
        // Added in 64 bits and capped, since a plain 32-bit sum could overflow.
        const int64_t sum = int64_t(totalProbability) + std::max(0, row->Probability);
        totalProbability = int32_t(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    }
}

int32_t SpinMgr::GetSpinIndex() const {
    if (totalProbability <= 0) return 0;
    return SpinIndexFor(Util::RangeWithMax(1, totalProbability));
}

// With weights 10, 0 and 30, r from 1 to 10 gives the first row and 11 to 40 the third. The zero
// row adds nothing to the sum, so it is passed over.
int32_t SpinMgr::SpinIndexFor(int32_t r) const {
    int64_t sum = 0;
    for (const SpinInfo& info : infoList) {
        sum += std::max(0, info.refSpin->Probability);
        if (sum >= r) return info.refSpin->Index;
    }
    return 0;
}

const SpinInfo* SpinMgr::GetSpinInfo(int32_t index) const {
    for (const SpinInfo& info : infoList)
        if (info.refSpin->Index == index) return &info;
    // A found pointer leads into infoList and is invalid once InitDic rebuilds the list.
    return nullptr;
}

}  // namespace Kestrel
