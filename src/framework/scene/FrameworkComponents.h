#pragma once

namespace Kestrel {

// Registers the components a scene template may name from the engine and the framework: the
// physics, spline, effect and audio components, the sound manager and the background sound (the
// game's own components are registered by the launcher's wiring above). Safe to call more than once.
void RegisterFrameworkComponents();

}  // namespace Kestrel
