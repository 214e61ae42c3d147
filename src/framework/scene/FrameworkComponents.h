#pragma once

namespace Kestrel {

// Registers the components a scene template may name from the engine and the framework: the
// launcher, the global data manager, the sound manager and the background sound, and the audio
// source. Safe to call more than once.
void RegisterFrameworkComponents();

}  // namespace Kestrel
