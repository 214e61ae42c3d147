#include "economy/rules/ActionPrices.h"

#include "engine/core/Teardown.h"
#include "framework/log/OrnLog.h"

namespace Kestrel::ActionPrices {

double SummonTimesUpCost(int32_t summonTimes, int32_t facID) {
    const double s = summonTimes;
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
    const size_t index = layoutLevel < 0 ? 0 : size_t(layoutLevel);
    const double a = index < costs.size() ? costs[index] : costs.back();
    return a + a * (double(facID) - 1.0) * 2.0;
}

double IncomeUpCost(int32_t incomeLevel, int32_t facID) {
    const double i = incomeLevel;
    return (17.5 * (i - 1.0) * (i - 1.0) + 20.0 * i) * facID;
}

double IncomeMul(int32_t incomeLevel) {
    return (double(incomeLevel) - 1.0) * 0.1 + 1.0;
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
