#pragma once

#include <map>
#include <optional>

#include "engine/core/Time.h"

namespace Kestrel {

// The steps of one state, as member functions of the owner; a missing step does nothing.
template <class Owner>
struct StateSteps {
    void (Owner::*EnterState)() = nullptr;
    void (Owner::*SuperUpdate)() = nullptr;
    void (Owner::*ExitState)() = nullptr;
};

template <class Owner, class TState>
using StateTable = std::map<TState, StateSteps<Owner>>;

// A state machine whose states are listed explicitly: the owner provides
//   static const StateTable<Owner, TState>& States();
// Every assignment of a state is a transition, also to the current state: the old state's exit
// step runs (the state already reads as the new one), then the new state's enter step.
template <class Owner, class TState>
class StateMachineCore {
public:
    struct State {
        void (Owner::*DoSuperUpdate)() = nullptr;
        void (Owner::*enterState)() = nullptr;
        void (Owner::*exitState)() = nullptr;
        std::optional<TState> currentState;
    };

    virtual ~StateMachineCore() = default;

    std::optional<TState> currentState() const { return state.currentState; }
    void SetCurrentState(TState value) {
        lastState = state.currentState;
        timeEnteredState = float(engine::Time::GameTime());
        state.currentState = value;
        Run(state.exitState);
        const auto& table = Owner::States();
        auto it = table.find(value);
        StateSteps<Owner> steps = it == table.end() ? StateSteps<Owner>{} : it->second;
        state.DoSuperUpdate = steps.SuperUpdate;
        state.enterState = steps.EnterState;
        state.exitState = steps.ExitState;
        Run(state.enterState);
    }

    // Called by the owner from its own frame or physics-step code; the machine has no tick.
    void StateUpdate() {
        EarlyGlobalSuperUpdate();
        Run(state.DoSuperUpdate);
        LateGlobalSuperUpdate();
    }

    float timeEnteredState = 0;
    State state;
    std::optional<TState> lastState;

protected:
    virtual void EarlyGlobalSuperUpdate() {}
    virtual void LateGlobalSuperUpdate() {}

private:
    void Run(void (Owner::*step)()) {
        if (step) (static_cast<Owner*>(this)->*step)();
    }
};

}  // namespace Kestrel
