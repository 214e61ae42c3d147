#pragma once

#include "engine/core/App.h"

namespace bench {

// The game started in-process on a fresh data folder and stepped until its start-up is done; one
// per bench run, shared by the figures that need the game.
engine::App& StartedGame();

}  // namespace bench
