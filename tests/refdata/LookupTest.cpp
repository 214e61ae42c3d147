/*
 * Pins down how factory, hero and layout rows are found by key, including keys beyond the table.
 * Factory numbers and hero levels wrap round to an existing row, which is served as a copy
 * carrying the requested numbers, while layout levels do not wrap. Tests on the fixture read the
 * game's shared caches; most of the others convert small texts into caches of their own. Failed
 * lookups are checked by their null result and, in most cases, by the logged key.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "refdata/TableTestSupport.h"
#include "refdata/tables/RefFactory.h"
#include "refdata/tables/RefHero.h"
#include "refdata/tables/RefLayout.h"
#include "refdata/tables/RefShop.h"

using namespace Kestrel;

namespace {
// The tables are loaded once per process, so these tests share the same caches, and one that
// alters a cache must put it back.
class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override { refdata_test::EnsureCoreTablesLoaded(); }
};
}  // namespace

TEST(LoopArithmetic, KeepsTheSignOfTheDividend) {
    struct Case {
        int32_t facID;
        int32_t real;
    };
    // The results match (facID - 1) % 3 + 1 with a remainder that keeps its sign: 4 gives 1, 0
    // stays 0 and -1 stays -1. INT32_MIN gives 1 only if the subtraction does not wrap in 32 bits;
    // wrapped, it would give 2.
    for (auto [facID, real] : {Case{1, 1}, Case{3, 3}, Case{4, 1}, Case{5, 2}, Case{7, 1}, Case{0, 0},
                               Case{-1, -1}, Case{-2, 1}, Case{INT32_MIN, 1}, Case{INT32_MAX, 1}})
        EXPECT_EQ(RefFactory::Loop2RealFacID(facID, 3), real) << facID;
    // With no factories there is nothing to divide by, so the number comes back unchanged.
    EXPECT_EQ(RefFactory::Loop2RealFacID(12, 0), 12);
    // Levels wrap after 8 in the same way: 16 gives 15 % 8 + 1 = 8, and 17 gives 1.
    for (auto [level, served] : {Case{1, 1}, Case{8, 8}, Case{9, 1}, Case{16, 8}, Case{17, 1}, Case{0, 0}})
        EXPECT_EQ(RefHero::LoopLevel(level), served) << level;
}

TEST_F(ShippedTables, FactoryBeyondTheTableIsARelabelledCopy) {
    ASSERT_EQ(RefFactory::cacheMap.Count(), 3u);
    auto first = RefFactory::GetRef(1);
    auto fourth = RefFactory::GetRef(4);
    auto fifth = RefFactory::GetRef(5);
    ASSERT_TRUE(first && fourth && fifth);
    EXPECT_EQ(RefFactory::GetRef(1), first);  // the cached row itself
    EXPECT_EQ(fourth->Index, 4);
    EXPECT_EQ(fourth->PrefabName, first->PrefabName);
    EXPECT_EQ(fifth->Index, 5);
    EXPECT_EQ(fifth->PrefabName, RefFactory::GetRef(2)->PrefabName);
    EXPECT_EQ(first->Index, 1);                // the cache is never changed
    EXPECT_NE(RefFactory::GetRef(4), fourth);  // a new copy on every call
}

TEST_F(ShippedTables, BallLevelNineIsTheLevelOneRowRelabelled) {
    auto one = RefHero::GetByKeys(1, 1);
    auto nine = RefHero::GetByKeys(1, 9);
    ASSERT_TRUE(one && nine);
    EXPECT_EQ(nine->Level, 9);
    EXPECT_EQ(nine->FactoryID, 1);
    EXPECT_EQ(nine->PrefabName, one->PrefabName);
    EXPECT_EQ(nine->ShowPrefab, one->ShowPrefab);
    EXPECT_EQ(one->Level, 1);
    // Factory 4 wraps to 1 while level 3 stays. Only the requested numbers are rewritten; HeroID
    // still names the source row.
    auto loopedFactory = RefHero::GetByKeys(4, 3);
    ASSERT_TRUE(loopedFactory);
    EXPECT_EQ(loopedFactory->FactoryID, 4);
    EXPECT_EQ(loopedFactory->HeroID, RefHero::GetByKeys(1, 3)->HeroID);
}

TEST_F(ShippedTables, EveryFactoryHasBallsAndLayoutsForEveryLevel) {
    EXPECT_EQ(RefLayout::MaxRefLayoutLevel(), 8);
    for (int32_t fac = 1; fac <= 3; ++fac) {
        for (int32_t level = 1; level <= RefHero::MaxRefHeroLevel; ++level) {
            auto hero = RefHero::GetByKeys(fac, level);
            ASSERT_TRUE(hero) << fac << "/" << level;
            EXPECT_EQ(hero->FactoryID, fac);
            EXPECT_FALSE(hero->PrefabName.empty());
            EXPECT_FALSE(hero->ShowPrefab.empty());
        }
        for (int32_t level = 1; level <= RefLayout::MaxRefLayoutLevel(); ++level)
            EXPECT_TRUE(RefLayout::GetByKeys(fac, level)) << fac << "/" << level;
    }
    engine::LogCapture capture;
    EXPECT_FALSE(RefLayout::GetByKeys(2, 9));  // layouts do not loop their level
    EXPECT_TRUE(capture.Contains("error RefBallLayout key: facID 2 realFacID 2 level 9"));
    // The factory does wrap for layouts: 5 is served from factory 2, relabelled as 5.
    auto layout = RefLayout::GetByKeys(5, 3);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->FactoryID, 5);
    EXPECT_EQ(layout->PrefabName, RefLayout::GetByKeys(2, 3)->PrefabName);
}

TEST(Lookups, OwnBallRowsAreNeverServedByAnotherFactory) {
    // Factory 1 has levels 1 and 2, with level 1 given twice; factory 2 has levels 1 to 3. The 2
    // passed to the lookups below is the factory count used for wrapping.
    auto heroes = refdata_test::Convert<RefHero>(
        "note\nHeroID\tFactoryID\tLevel\tPrefabName\tShowPrefab\n"
        "1\t1\t1\tA1\tS\n2\t1\t2\tA2\tS\n3\t2\t1\tB1\tS\n4\t2\t2\tB2\tS\n5\t2\t3\tB3\tS\n6\t1\t1\tA1bis\tS"
        "\n");
    // Factory 1 has no level 3: its own level loops (3 → 3 is absent, so nothing), never factory 2's.
    engine::LogCapture capture;
    // Levels wrap after 8, not after the factory's own highest row, so 3 stays 3 and finds
    // nothing.
    EXPECT_FALSE(RefHero::GetByKeys(heroes, 2, 1, 3));
    EXPECT_TRUE(capture.Contains("error RefMergeHero key: facID 1 realFacID 1 level 3"));
    EXPECT_EQ(RefHero::GetByKeys(heroes, 2, 1, 10)->PrefabName, "A2");  // level 10 loops to 2
    EXPECT_EQ(RefHero::GetByKeys(heroes, 2, 1, 1)->PrefabName, "A1");   // the earlier of two rows
    EXPECT_EQ(RefHero::GetByKeys(heroes, 2, 4, 3)->PrefabName, "B3");   // factory 4 → 2
}

TEST(Lookups, MaxLayoutLevelIsOneNumberForAllFactories) {
    auto layouts = refdata_test::Convert<RefLayout>(
        "note\nLayoutID\tFactoryID\tLevel\tPrefabName\n1\t1\t1\tL1\n2\t1\t2\tL2\n3\t2\t1\tM1\n");
    // The maximum comes from factory 1 alone. Factory 2 stops at level 1, so a level within the
    // maximum can still be missing, as the next lookup shows.
    EXPECT_EQ(RefLayout::MaxRefLayoutLevel(layouts), 2);
    engine::LogCapture capture;
    EXPECT_FALSE(RefLayout::GetByKeys(layouts, 2, 2, 2));
    EXPECT_TRUE(capture.Contains("error RefBallLayout key: facID 2 realFacID 2 level 2"));
}

// The shipped table's highest layout level is kept between calls; a row set later still counts.
TEST_F(ShippedTables, TheMaxLayoutLevelFollowsTheTable) {
    ASSERT_EQ(RefLayout::MaxRefLayoutLevel(), 8);
    // Keeps every key and row so the shared cache can be rebuilt at the end.
    const std::vector<std::pair<int32_t, RefCache<int32_t, RefLayout>::Ptr>> shipped(
        RefLayout::cacheMap.begin(), RefLayout::cacheMap.end());
    // The row is copied because the cache and the saved list point to the same object; raising its
    // level in place would spoil both.
    auto higher = std::make_shared<RefLayout>(*shipped.front().second);
    higher->Level = 12;
    RefLayout::cacheMap.Set(1000000, higher);
    EXPECT_EQ(RefLayout::MaxRefLayoutLevel(), 12);
    RefLayout::cacheMap.Clear();
    EXPECT_EQ(RefLayout::MaxRefLayoutLevel(), 0);
    // Later tests need these rows back, as the loading helper fills the caches only once. The
    // result must also return to 8, not stay at an earlier maximum.
    for (const auto& [key, row] : shipped)
        RefLayout::cacheMap.Set(key, row);
    EXPECT_EQ(RefLayout::MaxRefLayoutLevel(), 8);
}

TEST(Lookups, FactoryMissingFromAnEmptyTable) {
    RefCache<int32_t, RefFactory> none;
    engine::LogCapture capture;
    // An empty table is a plain miss: null is returned and the log shows the key still as 3.
    EXPECT_FALSE(RefFactory::GetRef(none, 3));
    EXPECT_TRUE(capture.Contains("error RefMap key:3"));
}

TEST(Lookups, ModuleTableMissingKeyIsLogged) {
    engine::LogCapture capture;
    EXPECT_FALSE(RefShop::GetRef(12345));
    EXPECT_TRUE(capture.Contains("error RefShop key:12345"));
}
