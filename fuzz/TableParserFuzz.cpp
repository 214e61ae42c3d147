// Any text as a table: parsing and converting into row caches must neither crash nor read out of
// bounds, and the row-conversion state must be clean afterwards.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "refdata/D2TableMgr.h"
#include "refdata/tables/RefFactory.h"
#include "refdata/tables/RefHero.h"
#include "refdata/tables/RefLayout.h"
#include "refdata/tables/RefTipGuide.h"
#include "refdata/tables/RefUpgrade.h"

using namespace Kestrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::Init(engine::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The one parsed table goes into all five row types below, whatever its columns are, so
    // conversions also meet cells and headers meant for another type.
    TableInfo info = D2TableMgr::LoadTableByText("fuzz", text, 2, 3);
    RefCache<int32_t, RefFactory> factories;
    RefCache<int32_t, RefHero> heroes;
    RefCache<int32_t, RefLayout> layouts;
    RefCache<int32_t, RefUpgrade> upgrades;
    RefCache<int32_t, RefTipGuide> guides;
    D2TableMgr::LoadByTable(factories, info);
    D2TableMgr::LoadByTable(heroes, info);
    D2TableMgr::LoadByTable(layouts, info);
    D2TableMgr::LoadByTable(upgrades, info);
    D2TableMgr::LoadByTable(guides, info);
    // RowFailure is static state, not part of a cache, so a failure still set after the last
    // conversion would outlive this input.
    if (RefBase::RowFailure()) std::abort();
    // Negative ids, zero and both ends of int32 are looked up along with ordinary ones. The
    // results are dropped: a miss is fine, and the lookups only have to survive it.
    for (int32_t id : {-3, 0, 1, 4, 1000, INT32_MAX, INT32_MIN}) {
        (void)RefFactory::GetRef(factories, id);
        (void)RefHero::GetByKeys(heroes, factories.Count(), id, id);
        (void)RefLayout::GetByKeys(layouts, factories.Count(), id, 1);
    }
    (void)RefLayout::MaxRefLayoutLevel(layouts);
    return 0;
}
