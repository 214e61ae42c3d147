/*
 * Loads tables in two stages: text becomes a TableInfo of string cells, then each of its rows
 * becomes a V in a RefCache. A row conversion passes its state through statics of RefBase, namely
 * the current cells and the failure reason. Rows must therefore convert one after another, never
 * nested or in parallel.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "framework/log/TypeName.h"
#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/TableInfo.h"

namespace Kestrel {

// A loaded text resource: its name (the file name without folder and extension) and its text.
struct TextAsset {
    std::string name;
    std::string text;
};

// Turns table texts into rows (row key → column → cell) and rows into row objects.
class D2TableMgr {
public:
    // Both line numbers count from 1 and skip empty lines. A null asset gives an empty table.
    static TableInfo LoadTable(const TextAsset* tableText, int fieldLine, int contentLine);
    static TableInfo LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                     int contentLine);

    // Converts every row into a V stored under its key; a row that fails is logged and dropped.
    template <class K, class V>
    static bool LoadByTable(RefCache<K, V>& table, const TableInfo& tableInfo) {
        table.Reserve(table.Count() + tableInfo.Count());
        // Counts the rows of tableInfo from 3, including those that fail, so the second row is
        // reported as 4 even if lines were skipped between the two in the text.
        int32_t line = 3;
        for (const auto& entry : tableInfo)
            LoadGenericLineBySelf(table, entry.second, line++);
        return true;
    }

    template <class K, class V>
    static void LoadGenericLineBySelf(RefCache<K, V>& table, const TableRow& value, int32_t line);

private:
    template <class K>
    static K ParseKey(const std::string* text);
};

// Only an enumeration key can fail the row. A missing or unreadable integer key becomes 0, and a
// missing text key becomes empty.
template <class K>
K D2TableMgr::ParseKey(const std::string* text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text ? *text : std::string();
    } else if constexpr (std::is_enum_v<K>) {
        std::optional<K> key = text ? ParseEnum<K>(*text) : std::nullopt;
        if (!key || !IsNamedEnumValue(*key))
            RefBase::FailRow(
                fmt::format("key \"{}\" is no member of {}", text ? *text : "", FullTypeName<K>()));
        return key.value_or(K{});
    } else {
        static_assert(std::is_integral_v<K>, "table keys are integers, texts or enumerations");
        if (!text) return K{};
        if constexpr (sizeof(K) <= 4)
            return K(CellText::ParseInt32(*text).value_or(0));
        else
            return K(CellText::ParseInt64(*text).value_or(0));
    }
}

template <class K, class V>
void D2TableMgr::LoadGenericLineBySelf(RefCache<K, V>& table, const TableRow& value, int32_t line) {
    // The object is made before the key is read because the key column's name comes from its
    // virtual GetFirstKeyName.
    auto row = std::make_shared<V>();
    RefBase::BeginRow();
    K key = ParseKey<K>(value.Find(row->GetFirstKeyName()));
    if (!RefBase::RowFailure()) row->LoadByLine(value, line);
    // Drops the pointer to `value`, which belongs to the TableInfo and may not outlive the load.
    RefBase::ClearData();
    // Tested after LoadByLine too, since a reader such as GetEnum can fail the row there.
    if (const auto& failure = RefBase::RowFailure()) {
        engine::Log::Error("{}", *failure);
        engine::Log::Error("{}表第{}行解析错误 字段填写错误或是枚举不存在或是存在空行",
                           RefBase::ShortTableName(ClassName<V>()), line);
        // `failure` refers to the very optional that this resets, so it must be logged first.
        RefBase::BeginRow();
        return;
    }
    // If the key is already cached, this row replaces the earlier one and keeps its place in the
    // order.
    table.Set(key, std::move(row));
}

}  // namespace Kestrel
