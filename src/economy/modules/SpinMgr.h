#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/singleton/LogicSingleton.h"
#include "framework/util/FeatureSwitch.h"
#include "refdata/tables/RefSpin.h"

namespace Kestrel {

// One prize of the lucky wheel.
class SpinInfo {
public:
    explicit SpinInfo(std::shared_ptr<const RefSpin> row) : refSpin(std::move(row)) {}

    // What the prize is worth now: seconds of the current income for Coin, the row's amount for
    // Diamond and DynamicCoin, 1 for an Item.
    double GetRewardValue() const;
    // Pays the prize: diamonds and cash are credited (with their change notices); items and dynamic
    // coins have no account in this game and pay nothing.
    void GetReward() const;

    std::shared_ptr<const RefSpin> refSpin;
};

// The lucky wheel: one prize per spin-table row, drawn with chances proportional to the row weights.
// The game keeps the module off; it exists only once a launcher has switched it on.
class SpinMgr : public LogicSingleton<SpinMgr> {
public:
    static inline FeatureSwitch IsEnabled;

    void Init() override;
    void InitDic();
    // The Index of a weighted draw; 0 when the wheel has no prize with a weight.
    int32_t GetSpinIndex() const;
    // The draw for a given r in 1..totalProbability: the first row whose running weight reaches r.
    int32_t SpinIndexFor(int32_t r) const;
    // The first prize whose row has that Index, or nullptr.
    const SpinInfo* GetSpinInfo(int32_t index) const;
    void Clear() {}

    std::vector<SpinInfo> infoList;
    int32_t totalProbability = 0;
};

}  // namespace Kestrel
