/*
 * Builds the core load steps, one for each row class included here, each filling that class's own
 * cacheMap.
 */
#include "refdata/RefDataLoaders.h"

#include "refdata/tables/RefFactory.h"
#include "refdata/tables/RefHero.h"
#include "refdata/tables/RefLayout.h"

namespace Kestrel::RefDataLoaders {

std::vector<engine::Routine> CoreTables() {
    std::vector<engine::Routine> steps;
    steps.push_back(Load<RefFactory>());
    steps.push_back(Load<RefHero>());
    steps.push_back(Load<RefLayout>());
    return steps;
}

}  // namespace Kestrel::RefDataLoaders
