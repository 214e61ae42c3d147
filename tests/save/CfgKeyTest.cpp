/*
 * Pins down how a saved key object, the settings store and the key registry work together.
 * Constructing a key reads the store, SetVal writes through and raises the events, Save writes
 * without events, and ClearData removes both the entry and the registration. Each object holds its
 * own value in memory, so the tests compare Val() with what Store() holds.
 */
#include "framework/save/CfgKey.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/save/CfgKeys.h"
#include "save/SaveTestSupport.h"

using namespace Kestrel;

namespace {

using save_test::SavedValuesTest;

// Both handlers append to `order`, which shows their sequence; `changes` keeps (new, old) pairs.
struct ChangeLog {
    std::vector<std::pair<int, int>> changes;
    std::vector<std::string> order;
    void OnChange(int now, int old) {
        changes.emplace_back(now, old);
        order.push_back("OnChange");
    }
    void OnChange0() { order.push_back("OnChange0"); }
};

using CfgKeyTest = SavedValuesTest;

TEST_F(CfgKeyTest, AssignmentWritesThroughAndRaisesEventsEveryTime) {
    IntCfgKey level("Test_Level", 1);
    ChangeLog log;
    level.OnChange.Add(&log, &ChangeLog::OnChange);
    level.OnChange0.Add(&log, &ChangeLog::OnChange0);

    level.SetVal(3);
    EXPECT_EQ(Store().GetInt("Test_Level", 0), 3) << "visible in the store before any flush";
    level.SetVal(3);
    // The first call replaces the default 1, giving {3, 1}. The second assigns the same 3 and
    // still reports {3, 3}, so equal values are not filtered out.
    EXPECT_EQ(log.changes, (std::vector<std::pair<int, int>>{{3, 1}, {3, 3}}));
    EXPECT_EQ(log.order, (std::vector<std::string>{"OnChange", "OnChange0", "OnChange", "OnChange0"}));
    EXPECT_EQ(level.Key(), "Test_Level");
    EXPECT_EQ(level.PrefKey(), "Test_Level");
    EXPECT_TRUE(level._mIsPersistent);
}

TEST_F(CfgKeyTest, LoadingReadsTheStoredValueWithoutEvents) {
    Store().SetInt("Test_Loaded", 9);
    IntCfgKey loaded("Test_Loaded", 1);
    EXPECT_EQ(loaded.Val(), 9);
    IntCfgKey absent("Test_Absent", 4);
    EXPECT_EQ(absent.Val(), 4);
    EXPECT_FALSE(Store().HasKey("Test_Absent")) << "a default is not written until assigned";
}

TEST_F(CfgKeyTest, InMemoryValueIsNeverStored) {
    // Counted before the keys are made, to show that neither a key without a name nor one with an
    // empty name is registered.
    const size_t registered = CfgPublicData::mCfgKeys.size();
    IntCfgKey counter(5);
    IntCfgKey emptyKey("", 6);
    counter.SetVal(8);
    emptyKey.SetVal(9);
    counter.Save();
    EXPECT_FALSE(counter._mIsPersistent);
    EXPECT_FALSE(emptyKey._mIsPersistent);
    EXPECT_TRUE(Store().Entries().empty());
    EXPECT_EQ(CfgPublicData::mCfgKeys.size(), registered);
    EXPECT_FALSE(counter.ClearData());
    EXPECT_EQ(counter.Val(), 8);
}

TEST_F(CfgKeyTest, DuplicateKeyIsReportedAndSharesTheEntry) {
    IntCfgKey first("Test_Dup", 1);
    first.SetVal(7);
    // Capturing starts after `first` exists, so the message can only come from constructing
    // `second`.
    engine::LogCapture log;
    IntCfgKey second("Test_Dup", 2);
    EXPECT_TRUE(log.Contains("CfgKey has existed Test_Dup!"));
    // The stored 7 wins over the default 2, even for a duplicate.
    EXPECT_EQ(second.Val(), 7);
    second.SetVal(8);
    EXPECT_EQ(Store().GetInt("Test_Dup", 0), 8);
    EXPECT_EQ(first.Val(), 7) << "the first object keeps its own copy in memory";
}

TEST_F(CfgKeyTest, ClearDataRemovesKeyFromStoreAndRegistry) {
    IntCfgKey value("Test_Clear", 1);
    value.SetVal(5);
    EXPECT_TRUE(CfgPublicData::mCfgKeys.Contains("Test_Clear"));
    EXPECT_TRUE(value.ClearData());
    EXPECT_FALSE(Store().HasKey("Test_Clear"));
    EXPECT_FALSE(CfgPublicData::mCfgKeys.Contains("Test_Clear"));
    // Only the entry and the registration go; the object keeps its 5. With nothing left to remove,
    // the next ClearData returns false.
    EXPECT_EQ(value.Val(), 5);
    EXPECT_FALSE(value.ClearData());
    engine::LogCapture log;
    IntCfgKey again("Test_Clear", 2);
    // ClearData freed the name, so making the key again is no duplicate, and with no entry left it
    // starts on its default 2.
    EXPECT_FALSE(log.Contains("CfgKey has existed"));
    EXPECT_EQ(again.Val(), 2);
}

TEST_F(CfgKeyTest, DeleteAllLeavesValuesInMemoryUntilRestart) {
    IntCfgKey coins("Test_Coins", 0);
    coins.SetVal(50);
    Store().DeleteAll();
    EXPECT_EQ(coins.Val(), 50);
    // Restart also empties the registry, so `reloaded` can take the name while `coins` is still
    // alive.
    Restart();
    IntCfgKey reloaded("Test_Coins", 0);
    EXPECT_EQ(reloaded.Val(), 0);
}

TEST_F(CfgKeyTest, ListChangedInPlaceIsStoredBySave) {
    IntListCfgKey ids("Test_Ids", {});
    int events = 0;
    ids.OnChange0.AddCallable([&] { ++events; });
    // Changing `_val` directly bypasses SetVal: nothing is stored and no event is raised. The
    // later Save stores the list but stays silent too.
    ids._val.push_back(4);
    EXPECT_FALSE(Store().HasKey("Test_Ids"));
    ids.Save();
    EXPECT_EQ(Store().GetString("Test_Ids", ""), "4");
    EXPECT_EQ(events, 0);
    ids.SetVal({4, 5});
    EXPECT_EQ(Store().GetString("Test_Ids", ""), "4,5");
    EXPECT_EQ(events, 1);
}

TEST_F(CfgKeyTest, ValueOfAnotherStoredTypeStartsOnTheDefault) {
    Store().SetString("Test_Typed", "not an int");
    engine::LogCapture log;
    IntCfgKey typed("Test_Typed", 3);
    EXPECT_EQ(typed.Val(), 3);
    EXPECT_TRUE(log.Contains("\"Test_Typed\" holds a value of type text"));
    typed.SetVal(4);
    EXPECT_EQ(Store().GetInt("Test_Typed", 0), 4) << "the next assignment stores an int";
}

}  // namespace
