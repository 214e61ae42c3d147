#pragma once

#include <string_view>

#include "refdata/D2TableMgr.h"
#include "refdata/RefCache.h"

namespace refdata_test {

// Parses a table text the way the loader does (header on line 2, rows from line 3) and converts it
// into a cache of its own, so a test never touches the game's caches.
template <class V>
Kestrel::RefCache<int32_t, V> Convert(std::string_view text, std::string_view name = "test") {
    Kestrel::RefCache<int32_t, V> cache;
    Kestrel::D2TableMgr::LoadByTable(cache, Kestrel::D2TableMgr::LoadTableByText(name, text, 2, 3));
    return cache;
}

// Fills the game's three core caches from the shipped tables, once per process.
void EnsureCoreTablesLoaded();

}  // namespace refdata_test
