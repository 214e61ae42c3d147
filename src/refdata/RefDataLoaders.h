#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "refdata/BaseRefDataMgr.h"

namespace Kestrel {

// The launch steps that fill the row caches, for the launcher's list of table loaders.
namespace RefDataLoaders {

// The step that loads V's table from its default path into V::cacheMap (integer keys).
template <class V>
engine::Routine Load() {
    return BaseRefDataMgr::Co_LoadGeneric<int32_t, V>(V::cacheMap);
}

// The tables the game always loads, in their launch order: factories, balls, layouts.
std::vector<engine::Routine> CoreTables();

}  // namespace RefDataLoaders
}  // namespace Kestrel
