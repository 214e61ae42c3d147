/*
 * Checks the process-wide event bus by the order in which listeners write into a shared log.
 * Listeners register for a record class, a broadcast calls them in the order they were added, and
 * the class of the record itself picks the list. A listener can act from inside its own call,
 * which is how the tests change the list or broadcast again in the middle of a delivery. The bus
 * keeps its state between tests, so listeners have to be gone when a test ends.
 */
#include "framework/events/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"

KESTREL_COUNT_ALLOCATIONS()

using namespace Kestrel;

namespace {

struct Ping : GameEvent {
    int value = 0;
    explicit Ping(int v = 0) : value(v) {}
};
struct Pong : GameEvent {};
// These two form a small hierarchy, used to show that a listener for the base class and one for
// the derived class are kept apart.
struct BaseRecord : GameEvent {};
struct DerivedRecord : BaseRecord {};

using Log = std::vector<std::string>;

// A listener that writes its name into a shared log and may act inside its call. It removes its
// listeners when it goes away, so no test leaves anything on the process-wide bus.
struct Recorder {
    // Not owned. The tests declare the log before their recorders, so it is destroyed after them.
    Log* log;
    std::string name;
    // Optional action, run after the name is logged; whatever a nested broadcast logs therefore
    // follows this listener's own entry.
    std::function<void(const Ping&)> during;

    Recorder(Log& l, std::string n) : log(&l), name(std::move(n)) {}
    // Removes each pairing whether or not it was added, relying on the rule that removing an
    // unknown listener does nothing. The bus is given this object's address, so a recorder must
    // stay where it was built.
    ~Recorder() {
        EventManager::RemoveListener<Ping>(this, &Recorder::OnPing);
        EventManager::RemoveListener<Ping>(this, &Recorder::OnPingAgain);
        EventManager::RemoveListener<Pong>(this, &Recorder::OnPong);
        EventManager::RemoveListener<BaseRecord>(this, &Recorder::OnBase);
        EventManager::RemoveListener<DerivedRecord>(this, &Recorder::OnDerived);
    }
    void Listen() { EventManager::AddListener<Ping>(this, &Recorder::OnPing); }
    void Unlisten() { EventManager::RemoveListener<Ping>(this, &Recorder::OnPing); }

    void OnPing(const Ping& p) {
        log->push_back(name + std::to_string(p.value));
        if (during) during(p);
    }
    void OnPingAgain(const Ping& p) { log->push_back(name + "again" + std::to_string(p.value)); }
    void OnPong(const Pong&) { log->push_back(name + "pong"); }
    void OnBase(const BaseRecord&) { log->push_back(name + "base"); }
    void OnDerived(const DerivedRecord&) { log->push_back(name + "derived"); }
};

// A free function has no object to carry a log, so the test sets this pointer before it
// broadcasts.
Log* gFreeLog = nullptr;
void FreePing(const Ping& p) {
    gFreeLog->push_back("free" + std::to_string(p.value));
}

}  // namespace

TEST(EventManagerTest, SameListenerTwiceIsCalledOnceAndGoneAfterOneRemoval) {
    Log log;
    Recorder a(log, "a");
    a.Listen();
    a.Listen();
    EventManager::Broadcast(Ping(1));
    a.Unlisten();
    EventManager::Broadcast(Ping(2));
    EXPECT_EQ(log, (Log{"a1"}));
}

TEST(EventManagerTest, ListenerIsTheObjectAndTheMethod) {
    Log log;
    Recorder a(log, "a"), b(log, "b");
    a.Listen();
    b.Listen();
    // The same object with a second method counts as a separate listener, and it is called after b
    // because it was added after b.
    EventManager::AddListener<Ping>(&a, &Recorder::OnPingAgain);
    EventManager::Broadcast(Ping(1));
    EXPECT_EQ(log, (Log{"a1", "b1", "aagain1"}));
    EXPECT_EQ(EventManager::ListenerCount<Ping>(), 3u);
}

TEST(EventManagerTest, DispatchIsByTheRecordsOwnClass) {
    Log log;
    Recorder r(log, "r");
    EventManager::AddListener<BaseRecord>(&r, &Recorder::OnBase);
    EventManager::Broadcast(DerivedRecord());
    EXPECT_TRUE(log.empty());  // a base-class listener does not hear a derived record

    EventManager::AddListener<DerivedRecord>(&r, &Recorder::OnDerived);
    // Broadcast through a base reference, this record still reaches OnDerived alone; the plain
    // BaseRecord sent afterwards reaches OnBase alone.
    DerivedRecord derived;
    const BaseRecord& asBase = derived;
    EventManager::Broadcast(asBase);  // the dynamic class decides, not the static one
    EventManager::Broadcast(BaseRecord());
    EXPECT_EQ(log, (Log{"rderived", "rbase"}));
}

TEST(EventManagerTest, FreeFunctionsListenToo) {
    Log log;
    gFreeLog = &log;
    EventManager::AddListener<Ping>(&FreePing);
    EventManager::AddListener<Ping>(&FreePing);
    EventManager::Broadcast(Ping(4));
    // One removal is enough although the function was added twice, and with no listener left the
    // class entry goes too.
    EventManager::RemoveListener<Ping>(&FreePing);
    EventManager::Broadcast(Ping(5));
    EXPECT_EQ(log, (Log{"free4"}));
    EXPECT_FALSE(EventManager::HasEntry<Ping>());
}

namespace {
// Listeners a, b (and c, not yet listening); a acts during the first broadcast only.
struct ChangeDuringBroadcast {
    const char* name;
    std::function<void(Recorder& a, Recorder& b, Recorder& c)> act;
    Log expected;
};
// GoogleTest finds this overload by name and prints the case's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const ChangeDuringBroadcast& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

class EventManagerSnapshotTest : public ::testing::TestWithParam<ChangeDuringBroadcast> {};

TEST_P(EventManagerSnapshotTest, ListenersChangedDuringABroadcastTakeEffectAtTheNext) {
    Log log;
    Recorder a(log, "a"), b(log, "b"), c(log, "c");
    a.Listen();
    b.Listen();
    // Acts for value 1 only, so the second broadcast shows the changed list without changing it
    // again.
    a.during = [&](const Ping& p) {
        if (p.value == 1) GetParam().act(a, b, c);
    };
    EventManager::Broadcast(Ping(1));
    EventManager::Broadcast(Ping(2));
    EXPECT_EQ(log, GetParam().expected);
}

// Each expected log holds both broadcasts. The first one always gives a1 and b1, because the list
// is fixed when it starts; the difference shows in the entries ending in 2. When c is added during
// the first, for example, c2 appears but c1 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventManagerSnapshotTest,
    ::testing::Values(
        ChangeDuringBroadcast{"RemovedIsStillCalledThisTime",
                              [](Recorder&, Recorder& b, Recorder&) { b.Unlisten(); }, Log{"a1", "b1", "a2"}},
        ChangeDuringBroadcast{"AddedWaitsForTheNext", [](Recorder&, Recorder&, Recorder& c) { c.Listen(); },
                              Log{"a1", "b1", "a2", "b2", "c2"}},
        ChangeDuringBroadcast{"SelfRemoval", [](Recorder& a, Recorder&, Recorder&) { a.Unlisten(); },
                              Log{"a1", "b1", "b2"}},
        ChangeDuringBroadcast{"RemovedAndAddedAgainMovesToTheEnd",
                              [](Recorder&, Recorder& b, Recorder&) {
                                  // Within the running broadcast b is called once and not twice,
                                  // and it is a full listener again for the second.
                                  b.Unlisten();
                                  b.Listen();
                              },
                              Log{"a1", "b1", "a2", "b2"}},
        ChangeDuringBroadcast{"EveryoneRemoved",
                              [](Recorder& a, Recorder& b, Recorder&) {
                                  a.Unlisten();
                                  b.Unlisten();
                              },
                              Log{"a1", "b1"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(EventManagerTest, NestedBroadcastsAreDeliveredAtOnce) {
    Log log;
    Recorder a(log, "a"), b(log, "b");
    a.Listen();
    b.Listen();
    EventManager::AddListener<Pong>(&b, &Recorder::OnPong);
    // Ping 1 reaches a, which logs a1 and sends Ping 2 before b has heard Ping 1. That delivers a2
    // and b2 in full, then Pong gives bpong, and only then does the outer broadcast go on to b1.
    a.during = [](const Ping& p) {
        if (p.value < 2) EventManager::Broadcast(Ping(p.value + 1));  // the same class, nested
        if (p.value == 1) EventManager::Broadcast(Pong());
    };
    EventManager::Broadcast(Ping(1));
    EXPECT_EQ(log, (Log{"a1", "a2", "b2", "bpong", "b1"}));
}

TEST(EventManagerTest, RemovingTheLastListenerRemovesTheClassEntry) {
    Log log;
    {
        Recorder a(log, "a");
        a.Listen();
        EXPECT_TRUE(EventManager::HasEntry<Ping>());
        a.Unlisten();
        EXPECT_FALSE(EventManager::HasEntry<Ping>());
        EventManager::Broadcast(Ping(1));

        // The same while the class is being broadcast: the entry goes once the broadcast is over.
        a.Listen();
        // The listener is already removed here, but the entry has to stay while the broadcast that
        // uses it is still running.
        a.during = [&](const Ping&) {
            a.Unlisten();
            EXPECT_TRUE(EventManager::HasEntry<Ping>());
        };
        EventManager::Broadcast(Ping(2));
        EXPECT_FALSE(EventManager::HasEntry<Ping>());
        EventManager::Broadcast(Ping(3));
    }
    // Ping 1 and Ping 3 found nobody listening, so only the middle broadcast left a trace.
    EXPECT_EQ(log, (Log{"a2"}));
}

TEST(EventManagerTest, RemovingAnUnknownListenerOrBroadcastingToNobodyDoesNothing) {
    Log log;
    Recorder a(log, "a");
    // Neither class has had a listener added in this test, so both removals meet an unknown
    // pairing.
    a.Unlisten();
    EventManager::RemoveListener<Pong>(&a, &Recorder::OnPong);
    EventManager::Broadcast(Pong());
    EXPECT_FALSE(EventManager::HasEntry<Pong>());
    EXPECT_TRUE(log.empty());
}

TEST(EventManagerTest, SteadyBroadcastDoesNotAllocate) {
    Log log;
    std::vector<std::unique_ptr<Recorder>> recorders;
    for (int i = 0; i < 10; ++i) {
        recorders.push_back(std::make_unique<Recorder>(log, "r"));
        EventManager::AddListener<Pong>(recorders.back().get(), &Recorder::OnPong);
    }
    // Room for all 1010 entries in advance, so the log's own growth is not counted as an
    // allocation of the broadcast. The text "rpong" is short enough to be stored inside the string
    // object.
    log.reserve(2000);
    Pong pong;
    // One broadcast before counting starts lets the bus do any first-time work; only the steady
    // state has to be free of allocations.
    EventManager::Broadcast(pong);
    const uint64_t before = testing_support::AllocationCount();
    for (int i = 0; i < 100; ++i)
        EventManager::Broadcast(pong);
    EXPECT_EQ(testing_support::AllocationCount(), before);
    // Ten listeners times 101 broadcasts, the uncounted first one included.
    EXPECT_EQ(log.size(), 1010u);
}
