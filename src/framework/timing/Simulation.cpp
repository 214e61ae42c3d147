#include "framework/timing/Simulation.h"

#include "engine/core/Log.h"
#include "engine/core/Teardown.h"
#include "engine/core/Time.h"
#include "framework/log/TypeName.h"
#include "framework/timing/Call.h"

namespace Kestrel {

// The queue and the pools live until the process ends; the end of a game empties them.
Simulation::EventQueue& Simulation::eventQueue() {
    static auto* queue = new EventQueue();
    return *queue;
}

Simulation::EventPools& Simulation::eventPools() {
    static auto* pools = new EventPools();
    return *pools;
}

double Simulation::Now() {
    return engine::Time::GameTime();
}

namespace {
engine::TeardownOnce gQueueAtEnd;
}

void Simulation::Enqueue(const EventPtr& ev) {
    // An ended game's events act on objects that are gone; its pooled events go with them.
    gQueueAtEnd.Touch("Simulation", [] {
        Clear();
        eventPools().clear();
    });
    ev->mQueued = true;
    eventQueue().Push(ev);
}

void Simulation::Requeue(const EventPtr& ev, double tick) {
    // Changing the due time of a queued event in place would break the heap order.
    if (ev->mQueued) eventQueue().Remove(ev);
    ev->tick = Now() + tick;
    Enqueue(ev);
}

Simulation::EventPtr Simulation::Owned(Event* ev) {
    if (!ev) return nullptr;
    EventPtr owned = ev->weak_from_this().lock();
    if (!owned)
        engine::Log::Error("Simulation Reschedule of an event not made by New or Schedule: {}",
                           DemangledName(typeid(*ev)));
    return owned;
}

std::shared_ptr<Call> Simulation::ScheduleCall(double tick) {
    auto call = Schedule<Call>(tick);
    call->IsTriggered = false;
    return call;
}

std::shared_ptr<Call> Simulation::ScheduleCall(double tick, Action action) {
    auto call = ScheduleCall(tick);
    call->Action = std::move(action);
    return call;
}

int Simulation::Tick() {
    const double now = Now();
    auto& queue = eventQueue();
    static uint64_t tickNumber = 0;
    ++tickNumber;
    // An event that comes due again while this Tick runs it (rescheduled with delay 0 from its
    // own Execute) runs at the next Tick instead of spinning here.
    std::vector<EventPtr> again;
    while (!queue.IsEmpty() && queue.Peek()->tick <= now) {
        EventPtr ev = queue.Pop();
        if (ev->mRanInTick == tickNumber) {
            again.push_back(std::move(ev));
            continue;
        }
        ev->mRanInTick = tickNumber;
        ev->mQueued = false;
        ev->ExecuteEvent();
        // An event that rescheduled itself stays as it is until it runs again.
        if (ev->mQueued) continue;
        ev->Cleanup();
        if (!ev->ShouldCache) continue;
        auto& pools = eventPools();
        auto pool = pools.find(typeid(*ev));
        if (pool == pools.end()) {
            engine::Log::Error("No Pool for: {}", DemangledName(typeid(*ev)));
            continue;
        }
        pool->second.push_back(std::move(ev));
    }
    for (EventPtr& ev : again)
        queue.Push(std::move(ev));
    return int(queue.Count());
}

void Simulation::Clear() {
    auto& queue = eventQueue();
    for (const EventPtr& ev : queue.Items())
        ev->mQueued = false;
    queue.Clear();
}

}  // namespace Kestrel
