#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/StaticEvent.h"
#include "framework/timing/HeapQueue.h"
#include "framework/timing/InstanceRegister.h"
#include "framework/util/Action.h"

namespace Kestrel {

class Call;

// A scheduler of timed events, ticked once per frame by the launcher. Events are kept in a
// min-heap by due time; an event class that asks to be cached goes back to its pool after it ran
// and is reused by the next New or Schedule of its class.
class Simulation {
public:
    // A timed event. `tick` is its due time in seconds of game time.
    class Event : public std::enable_shared_from_this<Event> {
    public:
        virtual ~Event() = default;

        virtual bool Precondition() { return true; }
        virtual void Execute() = 0;
        // Runs Execute when the precondition holds.
        virtual void ExecuteEvent() {
            if (Precondition()) Execute();
        }
        virtual void Cleanup() {}

        int CompareTo(const Event& other) const {
            return tick < other.tick ? -1 : (other.tick < tick ? 1 : 0);
        }
        bool IsQueued() const { return mQueued; }

        double tick = 0.0;
        bool ShouldCache = false;

    private:
        friend class Simulation;
        bool mQueued = false;
        uint64_t mRanInTick = 0;  // the Tick that last ran it
    };
    using EventPtr = std::shared_ptr<Event>;

    // An idle event of class T from its pool, or a new one.
    template <class T>
    static std::shared_ptr<T> New() {
        static_assert(std::is_base_of_v<Event, T>, "scheduled events derive from Simulation::Event");
        auto& pools = eventPools();
        auto pool = pools.find(typeid(T));
        if (pool == pools.end()) {
            std::vector<EventPtr> stack;
            stack.reserve(4);
            stack.push_back(std::make_shared<T>());
            pool = pools.emplace(typeid(T), std::move(stack)).first;
        }
        auto& stack = pool->second;
        if (stack.empty()) return std::make_shared<T>();
        auto ev = std::static_pointer_cast<T>(std::move(stack.back()));
        stack.pop_back();
        return ev;
    }

    // An event of class T due `tick` seconds from now.
    template <class T>
    static std::shared_ptr<T> Schedule(double tick = 0.0) {
        auto ev = New<T>();
        ev->tick = Now() + tick;
        Enqueue(ev);
        return ev;
    }

    // Makes `ev` due `tick` seconds from now. An event still waiting in the queue is moved, so it
    // is never queued twice.
    template <class T>
    static std::shared_ptr<T> Reschedule(std::shared_ptr<T> ev, double tick) {
        static_assert(std::is_base_of_v<Event, T>, "scheduled events derive from Simulation::Event");
        if (!ev) return ev;
        Requeue(ev, tick);
        return ev;
    }
    // The same from inside an event's own Execute: Simulation::Reschedule(this, 1.0).
    template <class T>
    static std::shared_ptr<T> Reschedule(T* ev, double tick) {
        static_assert(std::is_base_of_v<Event, T>, "scheduled events derive from Simulation::Event");
        EventPtr owned = Owned(ev);
        if (!owned) return nullptr;
        Requeue(owned, tick);
        return std::static_pointer_cast<T>(std::move(owned));
    }

    // A Call due `tick` seconds from now; the caller sets its Action.
    static std::shared_ptr<Call> ScheduleCall(double tick);
    static std::shared_ptr<Call> ScheduleCall(double tick, Action action);

    // Runs every event due by now, earliest first; returns the number of events still queued.
    static int Tick();
    // Drops every queued event.
    static void Clear();

    // The shared model instance of T (see InstanceRegister).
    template <class T>
    static std::shared_ptr<T> GetModel() {
        return InstanceRegister<T>::instance();
    }
    template <class T>
    static void SetModel(std::shared_ptr<T> instance) {
        InstanceRegister<T>::instance() = std::move(instance);
    }
    template <class T>
    static void DestroyModel() {
        InstanceRegister<T>::instance().reset();
    }

    static size_t QueuedCount() { return eventQueue().Count(); }
    // Idle events in the pool of class T (0 when it has no pool).
    template <class T>
    static size_t PooledCount() {
        auto& pools = eventPools();
        auto pool = pools.find(typeid(T));
        return pool == pools.end() ? 0 : pool->second.size();
    }

private:
    struct EarlierTick {
        bool operator()(const EventPtr& a, const EventPtr& b) const { return a->CompareTo(*b) < 0; }
    };
    using EventQueue = HeapQueue<EventPtr, EarlierTick>;
    using EventPools = std::unordered_map<std::type_index, std::vector<EventPtr>>;

    static double Now();
    static void Enqueue(const EventPtr& ev);
    static void Requeue(const EventPtr& ev, double tick);
    static EventPtr Owned(Event* ev);

    static EventQueue& eventQueue();
    static EventPools& eventPools();
};

// An event that also tells the static OnExecute listeners after each of its executions.
template <class T>
class Event : public Simulation::Event {
public:
    static inline engine::StaticEvent<T&> OnExecute;

    void ExecuteEvent() override {
        if (!Precondition()) return;
        Execute();
        OnExecute.Invoke(static_cast<T&>(*this));
    }
};

}  // namespace Kestrel
