/*
 * Pins the price formulas for summoning, merging, enlarging the layout, raising income and the
 * unit price to worked values. The formula rows share one table of function pointers, and the
 * remaining tests cover very large counts, the income multiplier and levels beyond the price list.
 * Price lists are passed in as arguments, so no game state is set up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/factory/FactoryTuning.h"
#include "economy/rules/ActionPrices.h"
#include "engine/core/Log.h"

using namespace Kestrel;

namespace {

struct PriceCase {
    const char* name;
    double (*price)(int32_t count, int32_t facID);
    int32_t count;
    int32_t facID;
    double expected;
};

// Adapts the list-based call to the table's function pointer type, using the default tuning; Unit
// below also swaps the argument order.
double Layout(int32_t level, int32_t facID) {
    return ActionPrices::UpLayoutCost(FactoryTuning{}.mBaseLayoutUnlockCosts, level, facID);
}
double Unit(int32_t level, int32_t facID) {
    return ActionPrices::UnitPriceExpr(FactoryTuning{}.mBaseHeroPrice, facID, level);
}

TEST(ActionPrices, FormulasGiveTheDesignedPrices) {
    // The summon rows fit ((s - 1) / 4)² * 3 + 20s with integer division, times the factory: s=9
    // gives 2² * 3 + 180 = 192. At s=0, -1 / 4 becomes 0, so the price is 0 and not 3. The income
    // rows fit 17.5(i - 1)² + 20i, also times the factory.
    const PriceCase cases[] = {
        {"summon s=1", ActionPrices::SummonTimesUpCost, 1, 1, 20},
        {"summon s=5", ActionPrices::SummonTimesUpCost, 5, 1, 103},
        {"summon s=9", ActionPrices::SummonTimesUpCost, 9, 1, 192},
        {"summon s=0 rounds toward zero", ActionPrices::SummonTimesUpCost, 0, 1, 0},
        {"summon s=5 factory 3", ActionPrices::SummonTimesUpCost, 5, 3, 309},
        {"merge m=0", ActionPrices::MergeHeroCost, 0, 1, 50},
        {"merge m=1", ActionPrices::MergeHeroCost, 1, 1, 126},
        {"merge m=1 factory 2", ActionPrices::MergeHeroCost, 1, 2, 252},
        {"layout L=1", Layout, 1, 1, 8000},
        {"layout L=1 factory 2", Layout, 1, 2, 24000},
        {"layout L=6", Layout, 6, 1, 4000000},
        {"layout L=7 is free (last entry 0)", Layout, 7, 1, 0},
        {"layout past the list takes the last entry", Layout, 12, 1, 0},
        {"income i=1", ActionPrices::IncomeUpCost, 1, 1, 20},
        {"income i=2", ActionPrices::IncomeUpCost, 2, 1, 57.5},
        {"income i=3 factory 2", ActionPrices::IncomeUpCost, 3, 2, 2 * (17.5 * 4 + 60)},
        {"unit level 1 factory 1", Unit, 1, 1, 4},
        {"unit level 2 factory 1", Unit, 2, 1, 14},
        {"unit level 1 factory 3", Unit, 1, 3, 8},
        {"unit level 10 factory 1", Unit, 10, 1, 308000},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.price(c.count, c.facID), c.expected) << c.name;
}

TEST(ActionPrices, HugeCountsDoNotOverflow) {
    // (s − 1) ÷ 4 squared leaves the int range long before s does.
    const double price = ActionPrices::SummonTimesUpCost(2000000001, 1);
    EXPECT_DOUBLE_EQ(price, 500000000.0 * 500000000.0 * 3 + 20.0 * 2000000001);
    EXPECT_GT(ActionPrices::MergeHeroCost(2147483647, 2147483647), 0);
}

TEST(ActionPrices, IncomeMultiplierGrowsByATenthPerLevel) {
    EXPECT_DOUBLE_EQ(ActionPrices::IncomeMul(1), 1.0);
    EXPECT_DOUBLE_EQ(ActionPrices::IncomeMul(2), 1.1);
    // The growth is linear: level 11 gives 1 + 10 * 0.1 = 2.0, where compounding would give about
    // 2.59.
    EXPECT_DOUBLE_EQ(ActionPrices::IncomeMul(11), 2.0);
}

TEST(ActionPrices, LevelsOutsideThePriceListReadTheNearestEntryAndLogOnce) {
    engine::LogCapture log;
    const std::vector<double> prices = FactoryTuning{}.mBaseHeroPrice;
    EXPECT_DOUBLE_EQ(ActionPrices::UnitPriceExpr(prices, 1, 11), 308000);
    EXPECT_DOUBLE_EQ(ActionPrices::UnitPriceExpr(prices, 1, 2147483647), 308000);
    EXPECT_DOUBLE_EQ(ActionPrices::UnitPriceExpr(prices, 1, 0), 4);
    // Three reads fell outside the list, yet one message is expected; the empty lists are read
    // after this count.
    EXPECT_EQ(log.Count("is outside mBaseHeroPrice"), 1u);
    EXPECT_DOUBLE_EQ(ActionPrices::UnitPriceExpr({}, 1, 1), 0);
    EXPECT_DOUBLE_EQ(ActionPrices::UpLayoutCost({}, 1, 1), 0);
}

}  // namespace
