#pragma once

#include "app/CommandLine.h"

namespace kestrel {

// The first scene: the launcher and the global data manager, as the game starts them.
void BuildFirstScene(const CommandLine& cmd);

}  // namespace kestrel
