/*
 * Checks that handlers are unique per object and method, and that changes made during an Invoke
 * take effect from the next one.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using engine::Event;

namespace {
struct Listener {
    Event<int>* event = nullptr;
    Listener* removeOther = nullptr;
    int calls = 0;
    int last = 0;
    void OnValue(int v) {
        ++calls;
        last = v;
        // Needs event to be set whenever removeOther is.
        if (removeOther) event->Remove(removeOther, &Listener::OnValue);
    }
    void OnOther(int) { ++calls; }
};
}  // namespace

TEST(EventTest, SameHandlerIsKeptOnce) {
    Event<int> e;
    Listener a;
    e.Add(&a, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);
    e.Add(&a, &Listener::OnOther);  // another method of the same object is another handler
    e.Invoke(3);
    EXPECT_EQ(a.calls, 2);
    e.Remove(&a, &Listener::OnValue);
    e.Invoke(4);
    EXPECT_EQ(a.calls, 3);
}

TEST(EventTest, HandlerRemovedDuringInvokeIsStillCalledThatTime) {
    Event<int> e;
    Listener a, b;
    a.event = &e;
    a.removeOther = &b;
    // Added before b, so the removal happens before b's turn. The second Invoke removes b again,
    // which must do no harm.
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Invoke(1);
    EXPECT_EQ(b.calls, 1);
    e.Invoke(2);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, HandlerAddedDuringInvokeWaitsForTheNext) {
    Event<> e;
    int added = 0;
    auto token = e.AddCallable([&] { e.AddCallable([&] { ++added; }); });
    e.Invoke();
    EXPECT_EQ(added, 0);
    // Otherwise the outer handler would add another counter on every Invoke.
    e.Remove(token);
    e.Invoke();
    EXPECT_EQ(added, 1);
}
