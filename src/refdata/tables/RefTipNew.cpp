/*
 * Reads rows with a title, icon name and description from table lines, and looks them up by key in
 * the shared cache.
 */
#include "refdata/tables/RefTipNew.h"

#include "engine/core/Log.h"
#include "refdata/RefIcon.h"

namespace Kestrel {

RefCache<int32_t, RefTipNew> RefTipNew::cacheMap;

void RefTipNew::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    Title = GetString("Title");
    IconStr = GetResourceName("IconStr");
    Desc = GetString("Desc");
}

std::shared_ptr<const RefTipNew> RefTipNew::GetRef(int32_t key) {
    auto row = cacheMap.Get(key);
    if (!row) engine::Log::Error("error RefTipNew key:{}", key);
    return row;
}

std::optional<std::string> RefTipNew::Icon() const {
    // Resolved on each call from the stored name, which itself stays unchanged.
    return LoadRefIcon(IconStr);
}

}  // namespace Kestrel
