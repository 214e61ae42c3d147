#pragma once

#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Teardown.h"

namespace engine {

// An Event that is a static (a class-wide notification such as a language change): its handlers
// belong to the game that added them, and the end of the game drops them, so an object of an ended
// game is never called.
template <typename... Args>
class StaticEvent : public Event<Args...> {
public:
    template <class C>
    void Add(C* object, void (C::*method)(Args...)) {
        TouchTeardown();
        Event<Args...>::Add(object, method);
    }
    void Add(void (*function)(Args...)) {
        TouchTeardown();
        Event<Args...>::Add(function);
    }
    template <class F>
    typename Event<Args...>::Token AddCallable(F&& callable) {
        TouchTeardown();
        return Event<Args...>::AddCallable(std::forward<F>(callable));
    }

private:
    void TouchTeardown() {
        mAtEnd.Touch("static event", [this] { this->Clear(); });
    }
    TeardownOnce mAtEnd;
};

}  // namespace engine
