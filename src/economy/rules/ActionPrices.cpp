#include "economy/rules/ActionPrices.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Teardown.h"
#include "framework/log/OrnLog.h"

namespace Kestrel::ActionPrices {

double SummonTimesUpCost(int32_t summonTimes, int32_t facID) {
    const double s = summonTimes;
    // With summonTimes 10, 9 / 4 gives q = 2, so factory 1 pays 2 × 2 × 3 + 200 = 212.
    const double q = double((int64_t(summonTimes) - 1) / 4);  // C-style division rounds toward zero
    return (q * q * 3.0 + 20.0 * s) * facID;
}

double MergeHeroCost(int32_t mergeTimes, int32_t facID) {
    const double m = mergeTimes;
    return (m * m + 75.0 * m + 75.0 - 25.0) * facID;
}

double UpLayoutCost(const std::vector<double>& costs, int32_t layoutLevel, int32_t facID) {
    if (costs.empty()) {
        OrnLog::LogError("ActionPrices", "mBaseLayoutUnlockCosts is empty; the board enlargement is free");
        return 0.0;
    }
    // A negative level is caught before the cast, which would turn it into a huge index and pick
    // the last price instead of the first.
    const size_t index = layoutLevel < 0 ? 0 : size_t(layoutLevel);
    const double a = index < costs.size() ? costs[index] : costs.back();
    // Factory 1 pays the listed cost; a listed 100 becomes 100 + 100 × 2 × 2 = 500 in factory 3.
    return a + a * (double(facID) - 1.0) * 2.0;
}

double IncomeUpCost(int32_t incomeLevel, int32_t facID) {
    const double i = incomeLevel;
    // Level 3 in factory 2 costs (17.5 × 4 + 60) × 2 = 260.
    return (17.5 * (i - 1.0) * (i - 1.0) + 20.0 * i) * facID;
}

double IncomeMul(int32_t incomeLevel) {
    return (double(incomeLevel) - 1.0) * 0.1 + 1.0;
}

namespace {
int32_t ReachOf(double levels) {
    if (!(levels < double(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
    return int32_t(levels);
}
}  // namespace

// Raising from 1 to L costs at least 17.5 × Σ (i − 1)² ≥ 17.5 × (L − 2)³ ÷ 3.
int32_t IncomeLevelReach(double paid) {
    const double bought = 2.0 + std::cbrt(3.0 * std::max(paid, 0.0) / 17.5) + 1.0;
    return ReachOf(bought + kFreeIncomeRaises);
}

// n summons cost at least 20 × Σ s = 10 × n × (n − 1) ≥ 10 × (n − 1)².
int32_t SummonCountReach(double paid) {
    const double bought = 1.0 + std::sqrt(std::max(paid, 0.0) / 10.0) + 1.0;
    return ReachOf(bought + kFreeSummons);
}

double UnitPriceExpr(const std::vector<double>& basePrices, int32_t facID, int32_t level) {
    if (basePrices.empty()) {
        OrnLog::LogError("ActionPrices", "mBaseHeroPrice is empty; balls earn nothing");
        return 0.0;
    }
    size_t index = 0;
    if (level >= 1 && size_t(level) <= basePrices.size()) {
        index = size_t(level) - 1;
    } else {
        // A level the price list does not reach (an unlimited merge cap, a longer layout table, a
        // damaged save) earns the nearest listed price instead of reading past the list.
        static bool reported = false;
        static engine::TeardownOnce forget;
        forget.Touch("ActionPrices report", [] { reported = false; });
        if (!reported) {
            reported = true;
            OrnLog::LogError("ActionPrices",
                             fmt::format("ball level {} is outside mBaseHeroPrice ({} entries); "
                                         "using the nearest entry",
                                         level, basePrices.size()));
        }
        index = level < 1 ? 0 : basePrices.size() - 1;
    }
    return basePrices[index] * 0.5 * (double(facID) + 1.0);
}

}  // namespace Kestrel::ActionPrices
