#pragma once

#include <any>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/timing/Simulation.h"
#include "framework/util/Action.h"

namespace Kestrel {

// A scheduled call without arguments; a canceled call is popped at its due time and does nothing.
//   Simulation::ScheduleCall(0.1f)->Action = [this] { RefreshLayout(); };
class Call : public Event<Call> {
public:
    bool Precondition() override { return !IsCanceled; }
    void Execute() override {
        if (Action) Action();
        IsTriggered = true;
    }
    void Cleanup() override {
        Action = nullptr;
        IsCanceled = false;
    }
    void Cancel() { IsCanceled = true; }

    Kestrel::Action Action;
    bool IsCanceled = false;
    bool IsTriggered = false;
};

// A scheduled call of a typed callable with an untyped argument list. Arguments that do not match
// the callable's parameters are reported and the call is skipped.
//   auto call = Simulation::Schedule<CallWithArgs<void(int)>>(2.0);
//   call->Action = [](int n) { ... };
//   call->args = {std::any(3)};
template <class Signature>
class CallWithArgs;

template <class... Params>
class CallWithArgs<void(Params...)> : public Event<CallWithArgs<void(Params...)>> {
public:
    void Execute() override {
        if (!Action) return;
        if (args.size() != sizeof...(Params)) {
            engine::Log::Error("CallWithArgs expects {} arguments, got {}", sizeof...(Params), args.size());
            return;
        }
        Invoke(std::index_sequence_for<Params...>{});
    }
    void Cleanup() override {
        Action = nullptr;
        args.clear();
    }

    SmallFunction<void(Params...)> Action;
    std::vector<std::any> args;

private:
    template <size_t... I>
    void Invoke(std::index_sequence<I...>) {
        std::tuple<std::remove_cvref_t<Params>*...> values{
            std::any_cast<std::remove_cvref_t<Params>>(&args[I])...};
        if (((std::get<I>(values) == nullptr) || ...)) {
            engine::Log::Error("CallWithArgs arguments do not match the call");
            return;
        }
        Action(*std::get<I>(values)...);  // the arguments stay for a call that runs again
    }
};

}  // namespace Kestrel
