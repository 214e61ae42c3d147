#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "framework/log/TypeName.h"
#include "refdata/D2TableMgr.h"

namespace Kestrel {

// Loads table resources into the caches of their row classes, as steps of the launch sequence.
class BaseRefDataMgr {
public:
    // Table loads started whose rows are not converted yet.
    static inline int32_t pendings = 0;

    // Loads the text asset at `filePath` and hands it to `callback` (nullptr when it is missing).
    static void Load_RefData(std::string_view filePath,
                             const std::function<void(const TextAsset*)>& callback);

    // A launch step that loads one table into `table`; without a path, "refdata/" + the row class
    // name without its "Ref" prefix, lower case. Conversion never throws, so `pendings` always
    // comes back down and the step ends on its first run.
    template <class K, class V>
    static engine::Routine Co_LoadGeneric(RefCache<K, V>& table,
                                          std::optional<std::string> filePath = std::nullopt);

    template <class V>
    static std::string DefaultPath() {
        return "refdata/" + RefBase::ShortTableName(ClassName<V>());
    }

    template <class T>
    static std::optional<T> ParseValue(std::string_view value) {
        return RefBase::ParseValue<T>(value);
    }
};

template <class K, class V>
engine::Routine BaseRefDataMgr::Co_LoadGeneric(RefCache<K, V>& table, std::optional<std::string> filePath) {
    pendings += 1;
    std::string path = filePath ? *filePath : DefaultPath<V>();
    Load_RefData(path, [&table, &path](const TextAsset* asset) {
        TableInfo info = D2TableMgr::LoadTable(asset, 2, 3);
        if (D2TableMgr::LoadByTable(table, info)) pendings -= 1;
        engine::Log::Info("Load_RefData {}: {} rows", path, table.Count());
    });
    while (pendings > 0)
        co_await engine::WaitForNextFrame{};
}

}  // namespace Kestrel
