#pragma once

#include "app/CommandLine.h"

namespace kestrel {

inline constexpr const char* kFirstSceneTemplate = "Scenes/Main";

// The first scene, from its template: the global data manager, the sound objects and the launcher
// with their scene values. Opens the audio device (the null one in headless runs) first.
void BuildFirstScene(const CommandLine& cmd);

}  // namespace kestrel
