/*
 * Checks the helper that defers calls to the next frame or to the end of the current one, and that
 * starts and stops coroutines. Queued calls are gathered into a batch that one routine runs, so
 * the tests step frames and compare the order of log entries and the number of active routines.
 * They also cover calls queued from inside a batch, loss of the scene object, and allocation in
 * steady use.
 */
#include "framework/timing/CoDelegator.h"

#include <string>
#include <vector>

#include "TimingFixture.h"
#include "engine/core/Routine.h"
#include "support/AllocationCounter.h"

KESTREL_COUNT_ALLOCATIONS()

using namespace Kestrel;
using timing_test::TimingTest;

namespace {

using Log = std::vector<std::string>;

// Logs its update and late update, and queues an end-of-frame call from its update when asked.
struct FrameRecorder : engine::Component {
    Log* log = nullptr;
    bool queueEndCall = false;
    void Update() override {
        log->push_back("update");
        if (queueEndCall) {
            // Cleared before queueing, so later updates do not queue the call again.
            queueEndCall = false;
            CoDelegator::WaitForEndCall([this] { log->push_back("end"); });
        }
    }
    void LateUpdate() override { log->push_back("late"); }
};

// Counts once before its first wait and once per frame after that, so N frames give N + 1. The
// reference is kept across waits, so the integer must outlive the routine.
engine::Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await engine::WaitForNextFrame{};
    }
}

class CoDelegatorTest : public TimingTest {
protected:
    // Counts the whole scheduler's routines, which is why the tests compare against a number taken
    // beforehand.
    size_t Routines() const { return engine::RoutineScheduler::Instance().ActiveCount(); }
    Log log;
};

}  // namespace

TEST_F(CoDelegatorTest, TheInstanceIsASceneObjectOfItsOwn) {
    CoDelegator* instance = CoDelegator::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->gameObject()->Name(), "CoDelegator");
    EXPECT_EQ(CoDelegator::Instance(), instance);
}

TEST_F(CoDelegatorTest, TwoNextTickCallsRunInOrderAtTheNextFrameFromOneRoutine) {
    const size_t before = Routines();
    CoDelegator::NextTickCall([this] { log.push_back("first"); });
    CoDelegator::NextTickCall([this] { log.push_back("second"); });
    EXPECT_EQ(Routines(), before + 1);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (Log{"first", "second"}));
    // The routine ends with its batch instead of idling until another call arrives.
    EXPECT_EQ(Routines(), before);
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
}

// A call queued while a batch runs waits for the next one. If it joined the running batch, a call
// that queues itself would never let the frame finish.
TEST_F(CoDelegatorTest, ANextTickCallMadeInsideTheBatchRunsInTheFollowingFrame) {
    CoDelegator::NextTickCall([this] {
        log.push_back("outer");
        CoDelegator::NextTickCall([this] { log.push_back("inner"); });
    });
    Frames(1);
    EXPECT_EQ(log, (Log{"outer"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"outer", "inner"}));
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
    // Once the batch routine is gone, a new call starts another.
    CoDelegator::NextTickCall([this] { log.push_back("later"); });
    Frames(1);
    EXPECT_EQ(log.back(), "later");
}

TEST_F(CoDelegatorTest, WaitForEndCallRunsAtTheEndOfTheCurrentFrame) {
    auto* recorder = engine::GameObject::Create("recorder")->AddComponent<FrameRecorder>();
    recorder->log = &log;
    recorder->queueEndCall = true;
    Frames(1);
    EXPECT_EQ(log, (Log{"update", "late", "end"}));
}

TEST_F(CoDelegatorTest, AWaitForEndCallMadeInsideTheBatchRunsAtTheEndOfTheNextFrame) {
    CoDelegator::WaitForEndCall([this] {
        log.push_back("outer");
        CoDelegator::WaitForEndCall([this] { log.push_back("inner"); });
    });
    Frames(1);
    EXPECT_EQ(log, (Log{"outer"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"outer", "inner"}));
}

TEST_F(CoDelegatorTest, RoutinesStopByHandleAndByName) {
    int a = 0, b = 0, c = 0;
    engine::RoutineHandle ha = CoDelegator::Coroutine(CountFrames(a));
    CoDelegator::Coroutine(CountFrames(b), "named");
    CoDelegator::Coroutine(CountFrames(c));
    Frames(2);
    CoDelegator::StopCoroutineEx(ha);
    CoDelegator::StopCoroutineEx("named");
    Frames(2);
    // Two frames before the stop give 1 + 2 = 3, and the routine left running gets 1 + 4 = 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 5);
}

TEST_F(CoDelegatorTest, QueuedCallsSurviveTheInstanceGoingAway) {
    CoDelegator::NextTickCall([this] { log.push_back("kept"); });
    // Clearing the scene destroys the instance but not the waiting calls. The next call brings the
    // helper back, and the older call still runs first.
    engine::Scene::Active().Clear();
    EXPECT_FALSE(CoDelegator::IsEnabled());
    CoDelegator::NextTickCall([this] { log.push_back("new"); });
    Frames(1);
    EXPECT_EQ(log, (Log{"kept", "new"}));
}

TEST_F(CoDelegatorTest, SteadyQueuedCallsDoNotAllocate) {
    int calls = 0;
    auto frame = [&] {
        CoDelegator::NextTickCall([&calls] { ++calls; });
        CoDelegator::WaitForEndCall([&calls] { ++calls; });
        CoDelegator::NextTickCall([&calls] { ++calls; });
        Frames(1);
    };
    // The first frames let queues and pools grow to their working size before allocations are
    // counted.
    for (int i = 0; i < 5; ++i)
        frame();
    const uint64_t before = testing_support::AllocationCount();
    for (int i = 0; i < 100; ++i)
        frame();
    EXPECT_EQ(testing_support::AllocationCount(), before);
    // One more frame lets anything still queued run: 105 rounds of 3 calls make 315.
    Frames(1);
    EXPECT_EQ(calls, 315);
}
