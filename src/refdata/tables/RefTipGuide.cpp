/*
 * Reads guide tips from table lines, looks them up by key and resolves their two icons on request.
 * The row holds only icon names, so loading a table resolves no sprites.
 */
#include "refdata/tables/RefTipGuide.h"

#include "engine/core/Log.h"
#include "refdata/RefIcon.h"

namespace Kestrel {

RefCache<int32_t, RefTipGuide> RefTipGuide::cacheMap;

void RefTipGuide::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    TipGuideType = GetEnum<Kestrel::TipGuideType>("TipGuideType");
    IconStr = GetResourceName("IconStr");
    TitleIconStr = GetResourceName("TitleIconStr");
    Desc = GetString("Desc");
    Time = GetFloat("Time");
}

std::shared_ptr<const RefTipGuide> RefTipGuide::GetRef(int32_t key) {
    auto row = cacheMap.Get(key);
    if (!row) engine::Log::Error("error RefTipGuide key:{}", key);
    return row;
}

std::optional<std::string> RefTipGuide::Icon() const {
    return LoadRefIcon(IconStr);
}

std::optional<std::string> RefTipGuide::TitleIcon() const {
    // Unlike Icon, this writes an info line on every call, so calling it each frame would flood
    // the log.
    engine::Log::Info("TitleIconStr:{}", TitleIconStr);
    return LoadRefIcon(TitleIconStr);
}

}  // namespace Kestrel
