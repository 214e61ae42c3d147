/*
 * Tests achievements from the product notice to the collected profit. Each test fills the static
 * achievement table through the fixture, creates the manager from it, broadcasts product notices
 * and then reads the counters, states and totals. An achievement counts up to its goal, waits to
 * be collected, and adds its profit only once collected. Its state and count live in the settings
 * store under keys made from its index, which is how the restart and broken-value tests reach
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/modules/AchievementMgr.h"
#include "engine/store/SettingsStore.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "time/TimeFixture.h"

using namespace Kestrel;

namespace {

// Filled in this order by the tests: {1, 2, 10, 1.5f, 0.1f} is factory 1, floor 2, condition 10,
// difficulty 1.5 and profit 0.1. Floor 0 stands for any floor of the factory.
struct Row {
    int32_t factory;
    int32_t floor;
    int32_t condition;
    float difficulty;
    float profit;
};

// Achievements made from the given rows (indexed 1, 2, 3, … in that order). Nothing in the game
// raises the product notice: these tests raise it themselves.
class AchievementMgrTest : public time_test::TimeTest {
protected:
    void Load(const std::vector<Row>& rows) {
        // The table is static and outlives a test, so it is emptied first; the manager is created
        // last because it takes its achievements from the finished table.
        RefAchievement::cacheMap = {};
        int32_t index = 0;
        for (const Row& r : rows) {
            auto row = std::make_shared<RefAchievement>();
            row->Index = ++index;
            row->FactoryID = r.factory;
            row->Desc = "Achievement_Make";
            row->FloorID = r.floor;
            row->Condition = r.condition;
            row->Difficulty = r.difficulty;
            row->Profit = r.profit;
            RefAchievement::cacheMap.Set(row->Index, row);
        }
        AchievementMgr::Create();
    }
    AchievementMgr* Mgr() { return AchievementMgr::Instance(); }
    // The position i starts at 0 within one factory's list, while the stored index starts at 1
    // over all rows. A position past the end throws instead of reading a wrong entry.
    std::shared_ptr<AchievementData> Data(int32_t facID, size_t i) { return Mgr()->GetDataList(facID).at(i); }
    void Products(int32_t facID, int32_t floorID, int count) {
        for (int i = 0; i < count; ++i)
            EventManager::Broadcast(LGEventAddProduct(facID, floorID, 1));
    }
};

}  // namespace

TEST_F(AchievementMgrTest, TheGoalIsDifficultyTimesConditionCutTowardZero) {
    Load({{1, 0, 10, 1.5f, 0.1f}, {1, 0, 10, 0.25f, 0.1f}, {1, 0, 2000, 2.0f, 0.2f}});
    EXPECT_EQ(Data(1, 0)->mCondition(), 15);
    // 10 × 0.25 is 2.5, which becomes a goal of 2.
    EXPECT_EQ(Data(1, 1)->mCondition(), 2);
    EXPECT_EQ(Data(1, 2)->mCondition(), 4000);
}

TEST_F(AchievementMgrTest, AProductCountsForItsFloorAndForAnyFloorOnlyInItsFactory) {
    // Three products on floor 2 of factory 1 reach the first two rows only: the third wants floor
    // 1 and the fourth another factory.
    Load({{1, 2, 10, 1.0f, 0.1f}, {1, 0, 10, 1.0f, 0.1f}, {1, 1, 10, 1.0f, 0.1f}, {2, 0, 10, 1.0f, 0.1f}});
    Products(1, 2, 3);
    EXPECT_EQ(Data(1, 0)->mCurValue->Val(), 3);
    EXPECT_EQ(Data(1, 1)->mCurValue->Val(), 3);
    EXPECT_EQ(Data(1, 2)->mCurValue->Val(), 0);
    EXPECT_EQ(Data(2, 0)->mCurValue->Val(), 0);
    EXPECT_FLOAT_EQ(Data(1, 0)->mProgress(), 0.3f);
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt("Achievement_1_CurValue", 0), 3);
}

TEST_F(AchievementMgrTest, AReachedGoalStopsCountingIsCollectedOnceAndAddsItsProfit) {
    Load({{1, 0, 4, 1.0f, 0.05f}, {1, 0, 100, 1.0f, 0.1f}, {1, 0, 2, 1.0f, 0.2f}});
    time_test::Recorder<LGAchievementCanComplete> reached;
    time_test::Recorder<LGAchievementCompleted> collected;
    int notified = 0;
    struct Count : Observer {
        int* n;
        explicit Count(int* c) : n(c) {}
        void ReCompute() override { ++*n; }
    } observer(&notified);
    Mgr()->mSubject.Register(&observer);

    Data(1, 0)->Complete();  // not reached: nothing happens
    EXPECT_EQ(Data(1, 0)->mState->Val(), AchievementState::Doing);
    EXPECT_EQ(collected.Count(), 0u);

    // The goals are 4, 100 and 2, so six products bring the first and third to their goals and
    // leave the second at 6. Two can then be collected, but no profit counts yet.
    Products(1, 0, 6);
    EXPECT_EQ(Data(1, 0)->mCurValue->Val(), 4);  // counting stops at the goal
    EXPECT_EQ(Data(1, 2)->mCurValue->Val(), 2);
    EXPECT_EQ(reached.Count(), 2u);
    EXPECT_EQ(Mgr()->GetCanCompleteCount(1), 2);
    EXPECT_FLOAT_EQ(Mgr()->GetProfit(1), 0.0f);

    Data(1, 0)->Complete();
    Data(1, 0)->Complete();
    EXPECT_EQ(Data(1, 0)->mState->Val(), AchievementState::Complete);
    EXPECT_FALSE(Data(1, 0)->mCanComplete());
    ASSERT_EQ(collected.Count(), 1u);
    EXPECT_EQ(collected.seen[0].mFactoryID, 1);
    EXPECT_EQ(collected.seen[0].mAchievementID, 1);
    // Counted since the observer was registered: reaching two goals did not notify it, and neither
    // did the second Complete.
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(Mgr()->GetCanCompleteCount(1), 1);
    EXPECT_FLOAT_EQ(Mgr()->GetProfit(1), 0.05f);
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("Achievement_1_State", ""), "Complete");
    Products(1, 0, 5);
    EXPECT_EQ(Data(1, 0)->mCurValue->Val(), 4);  // a collected achievement counts no more
    // The observer is a local object, so it has to leave the subject before it goes out of scope.
    Mgr()->mSubject.UnRegister(&observer);
}

TEST_F(AchievementMgrTest, StateAndCountSurviveARestartAndAnUnknownFactoryHasNone) {
    Load({{1, 0, 3, 1.0f, 0.05f}});
    Products(1, 0, 3);
    Data(1, 0)->Complete();
    ReopenStore();
    Load({{1, 0, 3, 1.0f, 0.05f}});
    EXPECT_EQ(Data(1, 0)->mState->Val(), AchievementState::Complete);
    EXPECT_EQ(Data(1, 0)->mCurValue->Val(), 3);
    EXPECT_TRUE(Mgr()->GetDataList(9).empty());
    EXPECT_FLOAT_EQ(Mgr()->GetProfit(9), 0.0f);
    EXPECT_EQ(Mgr()->GetCanCompleteCount(9), 0);
}

TEST_F(AchievementMgrTest, ABrokenStoredStateOrCountStartsTheAchievementAgain) {
    // Stored before Load, since the manager reads the saved values when it is created. An unknown
    // state name falls back to Doing and a negative count to 0, after which the achievement can be
    // reached as usual.
    engine::SettingsStore::Instance().SetString("Achievement_1_State", "Lost");
    engine::SettingsStore::Instance().SetInt("Achievement_1_CurValue", -5);
    Load({{1, 0, 3, 1.0f, 0.05f}});
    EXPECT_EQ(Data(1, 0)->mState->Val(), AchievementState::Doing);
    EXPECT_EQ(Data(1, 0)->mCurValue->Val(), 0);
    Products(1, 0, 3);
    EXPECT_TRUE(Data(1, 0)->mCanComplete());
}
