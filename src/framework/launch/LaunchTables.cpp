#include "framework/launch/LaunchTables.h"

namespace Kestrel {

// The module tables (upgrades, tips, missions, achievements, shop, spin) load here once their row
// classes exist; with this game's switches none of them is on.
void AppendFeatureTableLoaders(std::vector<engine::Routine>& co_list) {
    (void)co_list;
}

}  // namespace Kestrel
