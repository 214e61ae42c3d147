#pragma once

namespace Kestrel {

// Registers the window core's template components (WindowInfo, UIRootTwoD). Safe to call again.
void RegisterUiCoreComponents();

}  // namespace Kestrel
