#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "framework/log/TypeName.h"
#include "framework/util/EnumNames.h"
#include "refdata/CellText.h"
#include "refdata/TableInfo.h"

namespace Kestrel {

template <class T>
concept RefEnum = std::is_enum_v<T> && requires {
    EnumNames<T>::kEntries;
};

// The base of every table row class. While a row converts, `lineValue` holds its cells and the
// typed readers below read them; a reader that cannot give a value logs why and gives its default.
// Conversion never throws: a failure that must drop the row is recorded with FailRow and the loader
// checks it after LoadByLine.
class RefBase {
public:
    virtual ~RefBase() = default;

    int32_t line = 0;

    virtual std::string GetFirstKeyName() const { return "refbase"; }
    virtual void LoadByLine(const TableRow& value, int32_t lineNumber) {
        lineValue = &value;
        line = lineNumber;
    }
    static void ClearData() { lineValue = nullptr; }

    // The reason the row being converted must be dropped, if any.
    static const std::optional<std::string>& RowFailure() { return sRowFailure; }
    static void BeginRow() { sRowFailure.reset(); }
    static void FailRow(std::string reason) {
        if (!sRowFailure) sRowFailure = std::move(reason);
    }

    // Converts a text as the tables read it; nullopt (logged) when it does not parse.
    template <class T>
    static std::optional<T> ParseValue(std::string_view value);

    // A list from text split at `separator`; parts that do not convert are logged and read as T{}.
    template <class T>
    static std::vector<T> GetList(std::string_view orgi, char separator);

    // The name a table is read as: the class name without its first three characters, lower case.
    static std::string ShortTableName(std::string_view className) {
        return CellText::ToLower(className.size() > 3 ? className.substr(3) : std::string_view{});
    }

protected:
    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    // A text naming a resource (a template or an icon). One that would leave the asset root is
    // reported now, so the designer hears of it at start-up; the resource layer refuses it later.
    std::string GetResourceName(std::string_view key) const;
    template <RefEnum E>
    E GetEnum(std::string_view key) const;
    // A list from column `key` split at ";".
    template <class T>
    std::vector<T> GetList(std::string_view key) const;

    // "表"RefX"：第{line}行第{column}列数据填写错误: {cell}"
    void LogCellError(std::string_view column, std::string_view cell) const;
    const std::string* Cell(std::string_view key) const { return lineValue ? lineValue->Find(key) : nullptr; }
    std::string RefTypeName() const { return DemangledName(typeid(*this)); }

    static inline const TableRow* lineValue = nullptr;

private:
    static inline std::optional<std::string> sRowFailure;
};

namespace detail {
template <class T>
std::string ValueTypeName() {
    if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, int64_t>)
        return "long";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else
        return FullTypeName<T>();
}
void LogParseFailure(std::string_view type, std::string_view value, std::string_view why);
}  // namespace detail

template <class T>
std::optional<T> RefBase::ParseValue(std::string_view value) {
    if (value.empty()) return T{};
    std::string_view trimmed = CellText::Trim(value);
    std::optional<T> result;
    const char* why = "Input string was not in a correct format.";
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(trimmed);
    } else if constexpr (std::is_enum_v<T>) {
        result = ParseEnum<T>(trimmed);
        if (result && !IsNamedEnumValue(*result)) result.reset();
        why = "Requested value was not found.";
    } else if constexpr (std::is_same_v<T, bool>) {
        result = CellText::ParseBool(trimmed);
        why = "String was not recognized as a valid Boolean.";
    } else if constexpr (std::is_same_v<T, int32_t>) {
        result = trimmed.empty() ? std::optional<int32_t>(0) : CellText::ParseInt32(trimmed);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        result = CellText::ParseInt64(trimmed);
    } else if constexpr (std::is_same_v<T, float>) {
        result =
            trimmed.empty() || trimmed == "0" ? std::optional<float>(0.0f) : CellText::ParseFloat(trimmed);
    } else if constexpr (std::is_same_v<T, double>) {
        result =
            trimmed.empty() || trimmed == "0" ? std::optional<double>(0.0) : CellText::ParseDouble(trimmed);
    } else {
        static_assert(sizeof(T) == 0, "ParseValue: a type the tables do not read");
    }
    if (!result) detail::LogParseFailure(detail::ValueTypeName<T>(), value, why);
    return result;
}

template <class T>
std::vector<T> RefBase::GetList(std::string_view orgi, char separator) {
    std::vector<T> list;
    if (orgi.empty()) {
        engine::Log::Error("原字符串{}：为空", orgi);
        return list;
    }
    size_t start = 0;
    for (;;) {
        size_t end = orgi.find(separator, start);
        std::string_view part =
            orgi.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::optional<T> value = ParseValue<T>(part);
        if (!value) engine::Log::Error("字符串转换失败,原字符串为{}", orgi);
        list.push_back(value.value_or(T{}));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return list;
}

template <class T>
std::vector<T> RefBase::GetList(std::string_view key) const {
    std::vector<T> list;
    const std::string* cell = Cell(key);
    if (!cell) {
        LogCellError(key, "");
        return list;
    }
    if (cell->empty()) return list;
    size_t start = 0;
    for (;;) {
        size_t end = cell->find(';', start);
        std::string_view part = std::string_view(*cell).substr(
            start, end == std::string::npos ? std::string_view::npos : end - start);
        std::optional<T> value = ParseValue<T>(part);
        if (!value) LogCellError(key, *cell);
        list.push_back(value.value_or(T{}));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return list;
}

template <RefEnum E>
E RefBase::GetEnum(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        LogCellError(key, "");
        FailRow(fmt::format("column {} is missing, so {} cannot be read", key, FullTypeName<E>()));
        return E{};
    }
    if (cell->empty()) return E{};
    std::optional<E> value = ParseEnum<E>(*cell);
    if (!value || !IsNamedEnumValue(*value)) {
        engine::Log::Error("字段名{}:填写错误 {}枚举不存在{}这个值, 将返回一个默认值", key, FullTypeName<E>(),
                           *cell);
        return E{};
    }
    return *value;
}

}  // namespace Kestrel
