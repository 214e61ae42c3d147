#pragma once

#include <string>
#include <vector>

namespace Kestrel {

// Switches on the named optional modules ("upgrade", "tip", "mission", "achievement", "shop",
// "spin") before the launcher starts, as a launcher of another game would in its pre-init; the
// launcher then loads their tables and creates and ticks their managers. Unknown names are ignored
// (the command line refuses them first).
void SwitchOnModules(const std::vector<std::string>& names);

// The switched-on optional modules by name, in the launcher's loading order.
std::vector<std::string> SwitchedOnModules();

}  // namespace Kestrel
