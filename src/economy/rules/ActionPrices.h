#pragma once

#include <cstdint>
#include <vector>

namespace Kestrel {

// The price formulas of the four factory actions and of a ball's earnings. Counts and levels are
// those before the action; every product is taken in double, so large counts cannot overflow.
namespace ActionPrices {

// (q² × 3 + 20 × s) × facID with q = (s − 1) ÷ 4 rounded toward zero.
double SummonTimesUpCost(int32_t summonTimes, int32_t facID);
// (m² + 75 × m + 50) × facID.
double MergeHeroCost(int32_t mergeTimes, int32_t facID);
// a + a × (facID − 1) × 2 with a = costs[L], or the last entry once L is past the list.
double UpLayoutCost(const std::vector<double>& costs, int32_t layoutLevel, int32_t facID);
// (17.5 × (i − 1)² + 20 × i) × facID.
double IncomeUpCost(int32_t incomeLevel, int32_t facID);
// (i − 1) × 0.1 + 1.
double IncomeMul(int32_t incomeLevel);

// How far play can take a counter: the highest income level and summon count that `paid` cash could
// buy from the start at the prices above (their lower bounds, without the factory factor), plus the
// raises and summons rewards give for free. A stored value beyond it comes from a damaged save.
inline constexpr int32_t kFreeIncomeRaises = 200;
inline constexpr int32_t kFreeSummons = 100000;
int32_t IncomeLevelReach(double paid);
int32_t SummonCountReach(double paid);
// basePrices[level − 1] × 0.5 × (facID + 1). A level outside the list reads its nearest entry (the
// last one above it) and logs an error the first time.
double UnitPriceExpr(const std::vector<double>& basePrices, int32_t facID, int32_t level);

}  // namespace ActionPrices
}  // namespace Kestrel
