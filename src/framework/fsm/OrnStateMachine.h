#pragma once

#include "engine/core/Component.h"
#include "framework/fsm/StateMachineCore.h"

namespace Kestrel {

// A state machine that is a scene component (the ball is one).
template <class Owner, class TState>
class OrnStateMachine : public engine::Component, public StateMachineCore<Owner, TState> {};

// The same machine as a plain object.
template <class Owner, class TState>
class OrnPureStateMachine : public StateMachineCore<Owner, TState> {};

}  // namespace Kestrel
