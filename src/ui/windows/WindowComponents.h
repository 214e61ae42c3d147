#pragma once

namespace Kestrel {

// Registers every component a window template may name: the window core's, the art records, the
// windows themselves and their effects. Safe to call more than once.
void RegisterWindowComponents();

}  // namespace Kestrel
