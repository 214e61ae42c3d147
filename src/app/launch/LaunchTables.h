#pragma once

#include <vector>

#include "engine/core/Routine.h"

namespace Kestrel {

// Appends the table loaders of the switched-on optional modules, in their fixed order.
void AppendFeatureTableLoaders(std::vector<engine::Routine>& co_list);

}  // namespace Kestrel
