/*
 * Reads gift tips from table lines, looks them up by key and resolves their icons on request.
 */
#include "refdata/tables/RefTipGift.h"

#include "engine/core/Log.h"
#include "refdata/RefIcon.h"

namespace Kestrel {

RefCache<int32_t, RefTipGift> RefTipGift::cacheMap;

void RefTipGift::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    TipGiftType = GetEnum<Kestrel::TipGiftType>("TipGiftType");
    IconStr = GetResourceName("IconStr");
    Desc = GetString("Desc");
}

std::shared_ptr<const RefTipGift> RefTipGift::GetRef(int32_t key) {
    auto row = cacheMap.Get(key);
    if (!row) engine::Log::Error("error RefTipGift key:{}", key);
    return row;
}

std::optional<std::string> RefTipGift::Icon() const {
    // The row stores only the icon's name; the path is looked up anew on each call, and callers
    // must handle an empty optional.
    return LoadRefIcon(IconStr);
}

}  // namespace Kestrel
