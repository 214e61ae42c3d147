#include "framework/events/EventManager.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Teardown.h"
#include "framework/log/TypeName.h"

namespace Kestrel {

size_t EventManager::ListenerKeyHash::operator()(const ListenerKey& k) const {
    size_t h = std::hash<const void*>()(k.object);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    // The 16 bytes are hashed as two 64-bit words. BytesOf zero-fills the array first, so a
    // shorter function pointer still gives the same words each time.
    uint64_t words[kMethodBytes / sizeof(uint64_t)];
    std::memcpy(words, k.method.data(), kMethodBytes);
    for (uint64_t w : words)
        mix(std::hash<uint64_t>()(w));
    mix(k.owner.hash_code());
    mix(k.record.hash_code());
    return h;
}

// Both tables live until the process ends (listeners may still be removed from static destructors);
// the end of a game empties them.
EventManager::EventTable& EventManager::s_Events() {
    static auto* table = new EventTable();
    return *table;
}

EventManager::LookupTable& EventManager::s_EventLookups() {
    static auto* table = new LookupTable();
    return *table;
}

EventManager::TypeInfoCache& EventManager::sByTypeInfo() {
    static auto* cache = new TypeInfoCache();
    return *cache;
}

EventManager::ClassListeners* EventManager::Find(const std::type_info& record) {
    auto& cache = sByTypeInfo();
    if (auto hit = cache.find(&record); hit != cache.end()) return hit->second;
    auto& events = s_Events();
    auto entry = events.find(record);
    ClassListeners* listeners = entry == events.end() ? nullptr : entry->second.get();
    // A miss is cached as null too; Learn replaces that null when the first listener arrives.
    cache.emplace(&record, listeners);
    return listeners;
}

// A class entry was made: every type_info of that class now leads to it.
void EventManager::Learn(const std::type_info& record, ClassListeners* listeners) {
    auto& cache = sByTypeInfo();
    // One class can have several type_info objects, for instance across shared libraries, so they
    // are compared by value, not by address.
    for (auto& [type, cached] : cache)
        if (*type == record) cached = listeners;
    cache[&record] = listeners;
}

// A class entry is about to go: nothing may lead to it any more.
void EventManager::Forget(const ClassListeners* listeners) {
    for (auto& [type, cached] : sByTypeInfo())
        if (cached == listeners) cached = nullptr;
}

namespace {
engine::TeardownOnce gListenersAtEnd;
}

void EventManager::Add(const std::type_info& record, const ListenerKey& key, const Wrapper& wrapper,
                       bool valid) {
    if (!valid) {
        engine::Log::Error("EventManager AddListener without a listener for {}", DemangledName(record));
        return;
    }
    // The listeners of an ended game point at objects that are gone.
    gListenersAtEnd.Touch("EventManager", [] {
        s_EventLookups().clear();
        sByTypeInfo().clear();
        s_Events().clear();
    });
    auto& lookups = s_EventLookups();
    if (lookups.count(key)) return;
    auto& slot = s_Events()[record];
    if (!slot) {
        slot = std::make_unique<ClassListeners>();
        Learn(record, slot.get());
    }
    slot->emptiedWhileBroadcasting = false;
    lookups.emplace(key, slot->listeners.AddCallable(wrapper));
}

void EventManager::Remove(std::type_index record, const ListenerKey& key) {
    auto& lookups = s_EventLookups();
    auto found = lookups.find(key);
    if (found == lookups.end()) return;
    auto& events = s_Events();
    if (auto entry = events.find(record); entry != events.end()) {
        ClassListeners& listeners = *entry->second;
        listeners.listeners.Remove(found->second);
        if (listeners.listeners.Empty()) {
            // A class being broadcast keeps its entry until the broadcast is over.
            if (listeners.broadcasting > 0) {
                listeners.emptiedWhileBroadcasting = true;
            } else {
                // Cached pointers are cleared before the erase destroys what they point to.
                Forget(&listeners);
                events.erase(entry);
            }
        }
    }
    lookups.erase(found);
}

void EventManager::Dispatch(const std::type_info& record, const GameEvent& evt) {
    // Listeners may add record classes and rehash the tables; the entry itself does not move.
    ClassListeners* listeners = Find(record);
    if (!listeners) return;
    // A listener that broadcasts the same class raises this to 2; only the outermost return to 0
    // may erase the entry.
    ++listeners->broadcasting;
    listeners->listeners.Invoke(evt);
    if (--listeners->broadcasting == 0 && listeners->emptiedWhileBroadcasting) {
        listeners->emptiedWhileBroadcasting = false;
        if (listeners->listeners.Empty()) {
            Forget(listeners);
            s_Events().erase(record);
        }
    }
}

bool EventManager::HasEntry(std::type_index record) {
    return s_Events().count(record) != 0;
}

std::map<std::string, size_t> EventManager::ListenerCounts() {
    std::map<std::string, size_t> counts;
    for (const auto& [record, listeners] : s_Events())
        counts[DemangledName(record.name())] = listeners->listeners.Count();
    return counts;
}

size_t EventManager::ListenerCount(std::type_index record) {
    auto& events = s_Events();
    auto entry = events.find(record);
    return entry == events.end() ? 0 : entry->second->listeners.Count();
}

}  // namespace Kestrel
