#pragma once

namespace Kestrel {

// Registers every component the first scene template may name: the engine's and the framework's
// (RegisterFrameworkComponents), the game's launcher and its global data manager. Safe to call
// more than once.
void RegisterGameComponents();

}  // namespace Kestrel
