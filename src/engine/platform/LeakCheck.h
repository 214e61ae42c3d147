#pragma once

namespace engine {

// In a build with the address sanitizer's leak checker: keeps the system GL driver's libraries
// loaded until the process ends. Mesa unloads its driver when the last display closes, yet keeps
// blocks allocated in it until exit; once unloaded, the checker can no longer name the code that
// made them and reports them as leaks of an unknown module. Kept loaded, they are reported under
// the driver's name, which the checker's built-in suppressions (LeakCheck.cpp) match. Elsewhere it
// does nothing. Call it while a GL context is open.
void KeepGlDriverLoadedForLeakCheck();

}  // namespace engine
