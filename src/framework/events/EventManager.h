#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Event.h"
#include "framework/events/GameEvent.h"

namespace Kestrel {

// The process-wide bus of event records. Listeners are registered per record class and called
// when a record of exactly that class is broadcast (a listener of a base record class does not hear
// a derived record). A listener is identified by (object, member function), or by the function for
// a free function, so adding one twice keeps one.
//
// A broadcast calls the listeners present when it starts, in the order they were added: one added
// during the broadcast is first called by the next, one removed during it is still called this time.
// Listeners may broadcast further records; those are delivered at once, nested.
//
//   EventManager::AddListener<LGCoinChange>(this, &CoinWindow::OnCoinChange);
//   EventManager::Broadcast(mLGCoinChange);
class EventManager {
public:
    template <class T, class C>
    static void AddListener(std::type_identity_t<C>* object, void (C::*listener)(const T&)) {
        AddMember<T, C>(object, listener);
    }
    template <class T, class C>
    static void AddListener(const std::type_identity_t<C>* object, void (C::*listener)(const T&) const) {
        AddMember<T, const C>(object, listener);
    }
    template <class T>
    static void AddListener(void (*listener)(const T&)) {
        CheckRecord<T>();
        Wrapper w = MakeFree(listener);
        Add(typeid(T), Key(nullptr, listener, typeid(void), typeid(T)), w, listener != nullptr);
    }

    template <class T, class C>
    static void RemoveListener(std::type_identity_t<C>* object, void (C::*listener)(const T&)) {
        CheckRecord<T>();
        Remove(typeid(T), Key(object, listener, typeid(C), typeid(T)));
    }
    template <class T, class C>
    static void RemoveListener(const std::type_identity_t<C>* object, void (C::*listener)(const T&) const) {
        CheckRecord<T>();
        Remove(typeid(T), Key(object, listener, typeid(const C), typeid(T)));
    }
    template <class T>
    static void RemoveListener(void (*listener)(const T&)) {
        CheckRecord<T>();
        Remove(typeid(T), Key(nullptr, listener, typeid(void), typeid(T)));
    }

    // Calls the listeners of the record's concrete class (its dynamic type, so a record passed as a
    // base reference still reaches the listeners of its own class).
    template <class T>
    static void Broadcast(const T& evt) {
        CheckRecord<T>();
        Dispatch(typeid(evt), evt);
    }

    // Whether the record class has an entry in the listener table, and how many listeners it has.
    template <class T>
    static bool HasEntry() {
        return HasEntry(typeid(T));
    }
    template <class T>
    static size_t ListenerCount() {
        return ListenerCount(typeid(T));
    }
    // Every record class with listeners, by its readable name, and how many it has.
    static std::map<std::string, size_t> ListenerCounts();

private:
    static constexpr size_t kMethodBytes = 16;
    using MethodBytes = std::array<unsigned char, kMethodBytes>;

    // What s_Events keeps for a listener: the object and the listener's bytes, and a thunk that views
    // the GameEvent as the listener's record class.
    struct Wrapper {
        void* object = nullptr;
        MethodBytes method{};
        void (*thunk)(const Wrapper&, const GameEvent&) = nullptr;
        void operator()(const GameEvent& evt) const { thunk(*this, evt); }
    };

    // The caller's own listener, as s_EventLookups keys it.
    struct ListenerKey {
        const void* object;
        MethodBytes method;
        std::type_index owner;   // the listener's class (void for a free function)
        std::type_index record;  // the record class it listens to
        bool operator==(const ListenerKey&) const = default;
    };
    struct ListenerKeyHash {
        size_t operator()(const ListenerKey& k) const;
    };

    // One record class's listeners. `broadcasting` counts the broadcasts of the class under way, so
    // the entry is never destroyed while its listeners are being called.
    struct ClassListeners {
        engine::Event<const GameEvent&> listeners;
        int broadcasting = 0;
        bool emptiedWhileBroadcasting = false;
    };

    template <class T>
    static constexpr void CheckRecord() {
        static_assert(std::is_base_of_v<GameEvent, T>, "event records derive from GameEvent");
    }

    template <class F>
    static MethodBytes BytesOf(F f) {
        static_assert(sizeof(F) <= kMethodBytes);
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &f, sizeof f);
        return bytes;
    }
    template <class F>
    static ListenerKey Key(const void* object, F f, const std::type_info& owner,
                           const std::type_info& record) {
        return ListenerKey{object, BytesOf(f), owner, record};
    }

    template <class T, class C, class M>
    static void AddMember(C* object, M listener) {
        CheckRecord<T>();
        Wrapper w;
        w.object = const_cast<void*>(static_cast<const void*>(object));
        w.method = BytesOf(listener);
        w.thunk = [](const Wrapper& self, const GameEvent& evt) {
            M m;
            std::memcpy(&m, self.method.data(), sizeof m);
            (static_cast<C*>(self.object)->*m)(static_cast<const T&>(evt));
        };
        Add(typeid(T), Key(object, listener, typeid(C), typeid(T)), w, object != nullptr);
    }
    template <class T>
    static Wrapper MakeFree(void (*listener)(const T&)) {
        Wrapper w;
        w.method = BytesOf(listener);
        w.thunk = [](const Wrapper& self, const GameEvent& evt) {
            void (*f)(const T&);
            std::memcpy(&f, self.method.data(), sizeof f);
            f(static_cast<const T&>(evt));
        };
        return w;
    }

    static void Add(const std::type_info& record, const ListenerKey& key, const Wrapper& wrapper,
                    bool valid = true);
    static void Remove(std::type_index record, const ListenerKey& key);
    static void Dispatch(const std::type_info& record, const GameEvent& evt);
    static bool HasEntry(std::type_index record);
    static size_t ListenerCount(std::type_index record);

    static ClassListeners* Find(const std::type_info& record);
    static void Forget(const ClassListeners* listeners);
    static void Learn(const std::type_info& record, ClassListeners* listeners);

    using EventTable = std::unordered_map<std::type_index, std::unique_ptr<ClassListeners>>;
    using LookupTable =
        std::unordered_map<ListenerKey, engine::Event<const GameEvent&>::Token, ListenerKeyHash>;
    // Record class -> its listeners; the caller's listener -> the token of its wrapper there.
    static EventTable& s_Events();
    static LookupTable& s_EventLookups();
    // The class lookup of a broadcast by the address of the record's type_info, which a type_index
    // would hash and compare by name. Null for a class known to have no entry.
    using TypeInfoCache = std::unordered_map<const std::type_info*, ClassListeners*>;
    static TypeInfoCache& sByTypeInfo();
};

}  // namespace Kestrel
