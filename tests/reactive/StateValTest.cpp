/*
 * Pins down when a StateVal computes, caches, notifies and lets go of its sources, and how a
 * Subject copes with changes to its observer list. A value is bound to an expression, observes
 * subjects, events or other values, and is then read. The lambdas count their calls, because the
 * number and moment of computations matter here as much as the results. Sources are declared
 * before the values that observe them, so they are destroyed later.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "framework/observable/StateVal.h"

using namespace Kestrel;

namespace {

TEST(StateVal, ComputesAtFirstReadThenOncePerNotification) {
    Subject source;
    int computations = 0, inits = 0;
    double input = 2;
    StateVal<double> price;
    price
        .BindExpr([&] {
            ++computations;
            return input * 10;
        })
        .BindInted([&] { ++inits; })
        .Observe(source);
    // A notification before the first read computes nothing; the value is not initialised until
    // something reads it.
    source.Notify();
    EXPECT_EQ(computations, 0);  // not read yet
    EXPECT_EQ(price.Val(), 20);
    EXPECT_EQ(computations, 1);
    EXPECT_EQ(price.Val(), 20);
    EXPECT_EQ(computations, 1);  // cached
    input = 3;
    source.Notify();
    // After the first read a notification recomputes at once, so the count is already 2 before
    // Val() is called again.
    EXPECT_EQ(computations, 2);
    EXPECT_EQ(price.Val(), 30);
    EXPECT_EQ(inits, 1);
}

TEST(StateVal, ChangesPropagateThroughChainsAndEvents) {
    engine::Event<int> changed;
    int base = 1;
    StateVal<int> first;
    first.BindExpr([&] { return base; }).Observe(changed);
    StateVal<int> second;
    second.BindExpr([&] { return first.Val() * 100; }).Observe(first);
    EXPECT_EQ(second.Val(), 100);
    base = 4;
    // The payload 7 is ignored; the event only signals a change. first becomes 4, which in turn
    // notifies second, giving 4 * 100 = 400.
    changed.Invoke(7);
    EXPECT_EQ(second.Val(), 400);
}

TEST(StateVal, WriteNotifiesEvenWithoutChange) {
    StateVal<int> source;
    int seen = 0;
    StateVal<int> follower;
    follower
        .BindExpr([&] {
            ++seen;
            return source.Val();
        })
        .Observe(source);
    // This read initialises follower. Without it the writes below would not trigger a computation,
    // and seen would stay 0.
    follower.Val();
    seen = 0;
    source.SetVal(0);
    source.SetVal(0);
    // Both writes store the same 0, yet each one notifies: there is no comparison with the old
    // value.
    EXPECT_EQ(seen, 2);
}

TEST(StateVal, ForceComputeEvaluatesEveryRead) {
    int n = 0;
    StateVal<int> counter(true);
    counter.BindExpr([&] { return ++n; });
    EXPECT_EQ(counter.Val(), 2);  // the first read computes to initialise, then once more
    EXPECT_EQ(counter.Val(), 3);
    // The stored field holds the latest result; looking at it directly does not evaluate the
    // expression.
    EXPECT_EQ(counter._val, 3);
}

TEST(StateVal, NoExpressionReadsZero) {
    StateVal<double> empty;
    EXPECT_EQ(empty.Val(), 0.0);
}

TEST(StateVal, DisposeStopsNotificationsAndIsRepeatable) {
    Subject subject;
    engine::Event<> event;
    int computations = 0;
    StateVal<int> value;
    value.BindExpr([&] { return ++computations; }).Observe(subject).Observe(event);
    value.Val();
    engine::LogCapture log;
    // The dispose message is checked through the log, so the level is lowered to Info for it and
    // put back to Warn afterwards.
    engine::Log::SetLevel(engine::LogLevel::Info);
    value.Dispose();
    EXPECT_TRUE(log.Contains("Dispose StateVal mObserveredSubjects:1,mObserveredEvents:1"));
    value.Dispose();
    // The second call finds nothing left to release, and reports zeros.
    EXPECT_TRUE(log.Contains("Dispose StateVal mObserveredSubjects:0,mObserveredEvents:0"));
    engine::Log::SetLevel(engine::LogLevel::Warn);
    subject.Notify();
    event.Invoke();
    // The single computation is the read above; neither the subject nor the event reaches the
    // value any more.
    EXPECT_EQ(computations, 1);
    EXPECT_EQ(subject.ObserverCount(), 0u);
}

TEST(StateVal, DestroyedValueLeavesItsSubjects) {
    Subject subject;
    {
        StateVal<int> shortLived;
        shortLived.Observe(subject);
        EXPECT_EQ(subject.ObserverCount(), 1u);
    }
    EXPECT_EQ(subject.ObserverCount(), 0u);
    // Would call into a destroyed object if the value had not removed itself when its scope ended.
    subject.Notify();
}

// Counts its notifications and, when subject is set, removes itself and optionally one other
// observer from within the callback.
struct Counting : Observer {
    int calls = 0;
    Subject* subject = nullptr;
    Observer* alsoRemove = nullptr;
    void ReCompute() override {
        ++calls;
        if (subject) {
            subject->UnRegister(this);
            if (alsoRemove) subject->UnRegister(alsoRemove);
        }
    }
};

TEST(Subject, ObserverMayUnregisterDuringNotification) {
    Subject subject;
    Counting a, b, c;
    a.subject = &subject;
    a.alsoRemove = &b;  // a removes itself and b, which comes after it
    subject.Register(&a);
    subject.Register(&b);
    subject.Register(&c);
    subject.Register(&c);  // duplicates are called twice
    subject.Notify();
    EXPECT_EQ(a.calls, 1);
    // b was still registered when the round began, but it was removed before its turn, so it must
    // not be called.
    EXPECT_EQ(b.calls, 0);
    EXPECT_EQ(c.calls, 2);
    subject.Notify();
    EXPECT_EQ(a.calls, 1);
    // c is registered twice and gets two calls per round, so 2 + 2 = 4, while a stays at 1.
    EXPECT_EQ(c.calls, 4);
}

TEST(Subject, ManyObserversAllNotified) {
    Subject subject;
    // Sized up front: the subject keeps raw pointers to the elements, so the vector must not
    // reallocate after registration.
    std::vector<Counting> observers(40);
    for (auto& o : observers)
        subject.Register(&o);
    subject.Notify();
    for (auto& o : observers)
        EXPECT_EQ(o.calls, 1);
}

}  // namespace
