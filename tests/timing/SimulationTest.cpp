/*
 * Tests the event scheduler that the fixture ticks once per frame. Events are queued with a delay,
 * run in order of due time, announced to OnExecute listeners, and then cleaned up unless they
 * queued themselves again; cached ones return to a pool for reuse. The small event types below
 * record what happens to them, and the tests hold shared pointers to look at events after they
 * ran. Models kept by type and calls with type-checked arguments are covered as well.
 */
#include "framework/timing/Simulation.h"

#include <memory>
#include <string>
#include <vector>

#include "TimingFixture.h"
#include "engine/core/Log.h"
#include "framework/timing/Call.h"
#include "support/AllocationCounter.h"

using namespace Kestrel;
using timing_test::TimingTest;

namespace {

// Events are constructed by the scheduler and cannot be handed the fixture, so they reach its list
// through this pointer, which SetUp renews for each test.
std::vector<std::string>* gRan = nullptr;

// Logs its label when it runs.
struct Labelled : Event<Labelled> {
    std::string label;
    void Execute() override { gRan->push_back(label); }
};

// Runs `repeats` more times, `period` seconds apart, counting what happens to it.
struct Repeating : Event<Repeating> {
    int repeats = 0;
    double period = 0.5;
    int executed = 0;
    int cleanedUp = 0;
    void Execute() override {
        ++executed;
        // Tests the old value and then decrements it, so repeats = 2 gives three executions in
        // all. Passing this works because the scheduler already owns the event.
        if (repeats-- > 0) Simulation::Reschedule(this, period);
    }
    void Cleanup() override { ++cleanedUp; }
};

// Goes back to its pool after it ran.
struct Pooled : Event<Pooled> {
    Pooled() { ShouldCache = true; }
    int runs = 0;
    void Execute() override { ++runs; }
};

// Asks to be cached but is never made through the scheduler, so it has no pool.
struct Unpooled : Event<Unpooled> {
    Unpooled() { ShouldCache = true; }
    void Execute() override {}
};

struct Model {
    int value = 0;
};

class SimulationTest : public TimingTest {
protected:
    void SetUp() override {
        TimingTest::SetUp();
        gRan = &ran;
    }
    // The label can be set after scheduling, since even an event with no delay waits for the next
    // tick.
    std::shared_ptr<Labelled> ScheduleLabelled(const char* label, double delay) {
        auto ev = Simulation::Schedule<Labelled>(delay);
        ev->label = label;
        return ev;
    }
    std::vector<std::string> ran;
};

}  // namespace

TEST_F(SimulationTest, ACallRunsAtTheFirstTickAtOrAfterItsDueTime) {
    int runs = 0;
    auto call = Simulation::ScheduleCall(0.1, [&runs] { ++runs; });
    EXPECT_FALSE(call->IsTriggered);
    Frames(5);  // 5/60 s
    EXPECT_EQ(runs, 0);
    // Five frames end at 0.083 s and seven at 0.117 s. The sixth ends right at 0.1 s, where
    // rounding could decide, so it is not checked.
    Frames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(call->IsTriggered);
    EXPECT_FALSE(call->Action);  // cleaned up after it ran
    Frames(10);
    EXPECT_EQ(runs, 1);
}

TEST_F(SimulationTest, ACanceledCallNeverRunsItsAction) {
    int runs = 0;
    int executions = 0;
    auto counter = Call::OnExecute.AddCallable([&executions](Call&) { ++executions; });
    auto call = Simulation::ScheduleCall(0.1, [&runs] { ++runs; });
    Frames(2);
    // Canceling only marks the event. It stays queued until its due time, when it is dropped
    // without running and its flag is reset.
    call->Cancel();
    Frames(10);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(call->IsTriggered);
    EXPECT_FALSE(call->IsCanceled);  // popped at its due time and cleaned up
    EXPECT_EQ(Simulation::QueuedCount(), 0u);
    EXPECT_EQ(executions, 0);
    // The listener list belongs to the event type and outlives the test, while the listener refers
    // to a local variable.
    Call::OnExecute.Remove(counter);
}

TEST_F(SimulationTest, DueEventsRunEarliestFirstAndTickCountsTheRest) {
    ScheduleLabelled("c", 0.3);
    ScheduleLabelled("a", 0.1);
    ScheduleLabelled("d", 5.0);
    ScheduleLabelled("b", 0.2);
    // At 0.25 s the events due at 0.1 and 0.2 run, leaving two. The next frame reaches 0.5 s and
    // runs the one due at 0.3, leaving one.
    Frames(1, 0.25f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ticker->lastLeft, 2);
    Frames(1, 0.25f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ticker->lastLeft, 1);
}

TEST_F(SimulationTest, AnEventThatReschedulesItselfRunsAgainWithoutCleanupInBetween) {
    auto ev = Simulation::Schedule<Repeating>(0.5);
    ev->repeats = 2;
    Frames(1, 0.5f);
    EXPECT_EQ(ev->executed, 1);
    EXPECT_EQ(ev->cleanedUp, 0);
    EXPECT_TRUE(ev->IsQueued());
    Frames(1, 0.5f);
    EXPECT_EQ(ev->executed, 2);
    EXPECT_EQ(ev->cleanedUp, 0);
    Frames(1, 0.5f);
    EXPECT_EQ(ev->executed, 3);
    // Cleanup waits for the run that does not reschedule; cleaning up earlier would wipe an event
    // that is still queued.
    EXPECT_EQ(ev->cleanedUp, 1);
    EXPECT_FALSE(ev->IsQueued());
}

// Delay 0 from its own Execute makes the event due at once: it runs once per tick, not in a loop
// inside one tick.
TEST_F(SimulationTest, AnEventReschedulingItselfWithNoDelayRunsAtTheNextTick) {
    auto ev = Simulation::Schedule<Repeating>(0.0);
    // Large enough that a loop inside one tick would show up as far more than one execution.
    ev->repeats = 1000;
    ev->period = 0.0;
    Frames(1);
    EXPECT_EQ(ev->executed, 1);
    EXPECT_TRUE(ev->IsQueued());
    Frames(3);
    EXPECT_EQ(ev->executed, 4);
    EXPECT_EQ(ev->cleanedUp, 0);
}

TEST_F(SimulationTest, OnExecuteHearsEveryExecution) {
    std::vector<int> heard;
    // Listeners are called after Execute, so they see the count already raised: 1, then 2.
    auto token = Repeating::OnExecute.AddCallable([&heard](Repeating& r) { heard.push_back(r.executed); });
    auto ev = Simulation::Schedule<Repeating>(0.0);
    ev->repeats = 1;
    ev->period = 0.1;
    Frames(1, 0.2f);
    Frames(1, 0.2f);
    Repeating::OnExecute.Remove(token);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

TEST_F(SimulationTest, ReschedulingAQueuedEventMovesIt) {
    auto early = ScheduleLabelled("early", 0.1);
    ScheduleLabelled("middle", 0.2);
    Simulation::Reschedule(early, 0.3);
    // The event is moved, not queued twice, so the count stays at 2. Its new due time of 0.3 puts
    // it behind the one at 0.2.
    EXPECT_EQ(Simulation::QueuedCount(), 2u);
    Frames(1, 0.4f);
    EXPECT_EQ(ran, (std::vector<std::string>{"middle", "early"}));
}

TEST_F(SimulationTest, CachedEventsAreReusedFromTheirPool) {
    auto first = Simulation::Schedule<Pooled>(0.0);
    // Kept for comparing addresses only, to show that the same object comes back from the pool.
    Pooled* firstRaw = first.get();
    first.reset();
    Frames(1);
    EXPECT_EQ(Simulation::PooledCount<Pooled>(), 1u);
    auto again = Simulation::Schedule<Pooled>(0.0);
    EXPECT_EQ(again.get(), firstRaw);
    EXPECT_EQ(Simulation::PooledCount<Pooled>(), 0u);
    again.reset();

    // In steady use a cached event costs no allocation.
    Frames(1);
    const uint64_t before = testing_support::AllocationCount();
    // Each round takes the event from the pool, runs it in the next frame and returns it, so one
    // object serves all 50 rounds.
    for (int i = 0; i < 50; ++i) {
        Simulation::Schedule<Pooled>(0.0);
        Frames(1);
    }
    EXPECT_EQ(testing_support::AllocationCount(), before);
}

TEST_F(SimulationTest, ACachedEventWithoutAPoolIsDroppedWithAnError) {
    engine::LogCapture capture;
    // The event is made here and not by Schedule, which is why there is no pool for it to return
    // to.
    auto ev = Simulation::Reschedule(std::make_shared<Unpooled>(), 0.0);
    Frames(1);
    EXPECT_TRUE(capture.Contains("No Pool for: "));
    EXPECT_TRUE(capture.Contains("Unpooled"));
    EXPECT_EQ(Simulation::PooledCount<Unpooled>(), 0u);
}

TEST_F(SimulationTest, ReschedulingAnEventTheSchedulerDoesNotOwnIsRefused) {
    engine::LogCapture capture;
    // A stack object has no shared owner for the queue to hold on to, so rescheduling it by raw
    // pointer gives null and leaves the queue empty.
    Labelled loose;
    EXPECT_EQ(Simulation::Reschedule(&loose, 0.1), nullptr);
    EXPECT_EQ(Simulation::QueuedCount(), 0u);
    EXPECT_TRUE(capture.Contains("Reschedule"));
}

TEST_F(SimulationTest, CallWithArgsPassesItsArgumentsOrRefusesMismatches) {
    engine::LogCapture capture;
    std::vector<std::string> got;
    using Handler = CallWithArgs<void(int, const std::string&)>;
    auto good = Simulation::Schedule<Handler>(0.0);
    good->Action = [&got](int n, const std::string& s) { got.push_back(std::to_string(n) + s); };
    // The string is built explicitly because std::any stores the exact type: a bare literal would
    // be held as const char* and would not match the handler's parameter.
    good->args = {std::any(3), std::any(std::string("x"))};
    auto shortArgs = Simulation::Schedule<Handler>(0.0);
    shortArgs->Action = [&got](int, const std::string&) { got.push_back("short"); };
    shortArgs->args = {std::any(3)};
    auto wrongType = Simulation::Schedule<Handler>(0.0);
    wrongType->Action = [&got](int, const std::string&) { got.push_back("wrong"); };
    // The count is right but the types are swapped, so this one fails on type where the previous
    // one fails on number.
    wrongType->args = {std::any(std::string("x")), std::any(3)};
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"3x"}));
    EXPECT_EQ(capture.Count("CallWithArgs"), 2u);
    EXPECT_TRUE(good->args.empty());  // cleaned up
}

TEST_F(SimulationTest, ModelsCanBeReadReplacedAndEmptied) {
    auto model = Simulation::GetModel<Model>();
    ASSERT_NE(model, nullptr);
    model->value = 4;
    EXPECT_EQ(Simulation::GetModel<Model>()->value, 4);
    auto replacement = std::make_shared<Model>();
    Simulation::SetModel(replacement);
    EXPECT_EQ(Simulation::GetModel<Model>(), replacement);
    Simulation::DestroyModel<Model>();
    // After DestroyModel the slot stays empty; reading it does not create a new model.
    EXPECT_EQ(Simulation::GetModel<Model>(), nullptr);
    EXPECT_EQ(model->value, 4);  // a holder keeps its instance
    // Puts a model back, because models are kept outside the fixture and the first read in this
    // test expects one.
    Simulation::SetModel(std::make_shared<Model>());
}

TEST_F(SimulationTest, ClearDropsEveryQueuedEvent) {
    auto ev = ScheduleLabelled("never", 0.1);
    Simulation::Clear();
    EXPECT_FALSE(ev->IsQueued());
    // Ten frames last 0.167 s, well past the due time of 0.1 s, so an event left in the queue
    // would have run.
    Frames(10);
    EXPECT_TRUE(ran.empty());
}
