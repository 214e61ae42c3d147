/*
 * Drives the auto-action list through simulated seconds and reads the order of execution from a
 * string to which each action appends its letter. The fixture creates the manager and calls Tick
 * before a test adds anything. Actions wait in the list until running is switched on.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/auto/AutoMgr.h"
#include "time/TimeFixture.h"

using namespace Kestrel;

namespace {

class AutoMgrTest : public time_test::TimeTest {
protected:
    void SetUp() override {
        TimeTest::SetUp();
        AutoMgr::Create();
        Tick<AutoMgr>();
    }
    AutoMgr* autoMgr() { return AutoMgr::Instance(); }
    std::string ran;
};

}  // namespace

TEST_F(AutoMgrTest, WhileRunningEveryActionThatCanRunRunsOnceASecondInOrder) {
    bool bCanRun = false;
    autoMgr()->AddAction([] { return true; }, [this] { ran += "a"; });
    autoMgr()->AddAction([&bCanRun] { return bCanRun; }, [this] { ran += "b"; });
    autoMgr()->AddAction([] { return true; }, [this] { ran += "c"; });
    EXPECT_FALSE(autoMgr()->mIsRunning());
    Run(3);
    EXPECT_EQ(ran, "");
    autoMgr()->ToggleRunning();
    Run(2);
    EXPECT_EQ(ran, "acac");
    // The condition is asked again on each pass, so b joins in its own place: two passes give
    // acac, the third adds abc.
    bCanRun = true;
    Run(1);
    EXPECT_EQ(ran, "acacabc");
    autoMgr()->SetmIsRunning(false);
    Run(3);
    EXPECT_EQ(ran, "acacabc");
}

TEST_F(AutoMgrTest, ActionsMayChangeTheListWhileItIsVisited) {
    autoMgr()->AddAction([] { return true; },
                         [this] {
                             ran += "a";
                             autoMgr()->AddAction([] { return true; }, [this] { ran += "n"; });
                         });
    // Clearing happens in the same pass in which a added n, so the next second finds nothing to
    // run.
    autoMgr()->AddAction([] { return true; },
                         [this] {
                             ran += "c";
                             autoMgr()->Clear();
                         });
    autoMgr()->SetmIsRunning(true);
    Run(2);
    EXPECT_EQ(ran, "ac");  // the cleared list stays empty; the action added meanwhile went with it
    // A missing test is refused and logged, and the list stays empty.
    autoMgr()->AddAction(nullptr, [this] { ran += "x"; });
    EXPECT_TRUE(autoMgr()->mAutoActionItems.empty());
    EXPECT_TRUE(log.Contains("AutoMgr AddAction needs both a test and an action"));
}
