/*
 * Reads factory rows and finds the row for an id, looping ids past the end of the table back to
 * its start.
 */
#include "refdata/tables/RefFactory.h"

#include "engine/core/Log.h"

namespace Kestrel {

RefCache<int32_t, RefFactory> RefFactory::cacheMap;

void RefFactory::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    PrefabName = GetResourceName("PrefabName");
    FactoryType = GetEnum<Kestrel::FactoryType>("FactoryType");
}

int32_t RefFactory::Loop2RealFacID(int32_t facID) {
    return Loop2RealFacID(facID, cacheMap.Count());
}

// With three factories, id 3 gives 2 % 3 + 1 = 3 and id 4 gives 3 % 3 + 1 = 1. Id 0 gives -1 % 3 +
// 1 = 0, so ids below 1 are not brought into the range 1 to 3.
int32_t RefFactory::Loop2RealFacID(int32_t facID, size_t factoryCount) {
    const int64_t count = int64_t(factoryCount);
    if (count == 0) return facID;
    // 64-bit so that facID − 1 cannot overflow at the lowest id.
    return int32_t((int64_t(facID) - 1) % count + 1);
}

std::shared_ptr<const RefFactory> RefFactory::GetRef(int32_t facID) {
    return GetRef(cacheMap, facID);
}

std::shared_ptr<const RefFactory> RefFactory::GetRef(const RefCache<int32_t, RefFactory>& factories,
                                                     int32_t facID) {
    if (auto row = factories.Get(facID)) return row;
    if (auto served = factories.Get(Loop2RealFacID(facID, factories.Count()))) {
        // The relabelling is done on a copy so that the cached row keeps its own id.
        auto copy = std::make_shared<RefFactory>(*served);
        copy->Index = facID;
        return copy;
    }
    engine::Log::Error("error RefMap key:{}", facID);
    return nullptr;
}

}  // namespace Kestrel
