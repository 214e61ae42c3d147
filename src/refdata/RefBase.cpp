/*
 * Reads single cells of the current row for the row classes. Each reader looks the column up
 * through Cell, and a missing column is logged and gives the type's default. None of them fails
 * the row, so conversion goes on with that default.
 */
#include "refdata/RefBase.h"

#include "engine/resources/Resources.h"

namespace Kestrel {

namespace detail {
void LogParseFailure(std::string_view type, std::string_view value, std::string_view why) {
    engine::Log::Error("ParseValue type:{}, value:{}, failed: {}", type, value, why);
}
}  // namespace detail

void RefBase::LogCellError(std::string_view column, std::string_view cell) const {
    // RefTypeName gives the dynamic row class, and `line` is the number that RefBase::LoadByLine
    // stored.
    engine::Log::Error("表\"{}\"：第{}行第{}列数据填写错误: {}", RefTypeName(), line, column, cell);
}

int32_t RefBase::GetInt(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        LogCellError(key, "");
        return 0;
    }
    // An empty or unreadable cell gives 0 without a log entry.
    return CellText::ParseInt32(*cell).value_or(0);
}

float RefBase::GetFloat(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        LogCellError(key, "");
        return 0.0f;
    }
    return CellText::ParseFloat(*cell).value_or(0.0f);
}

bool RefBase::GetBool(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        LogCellError(key, "");
        return false;
    }
    // An empty cell means false and is no error; other text that is not a boolean is logged.
    if (cell->empty()) return false;
    std::optional<bool> value = CellText::ParseBool(*cell);
    if (!value) LogCellError(key, *cell);
    return value.value_or(false);
}

std::string RefBase::GetString(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        LogCellError(key, "");
        return {};
    }
    return *cell;
}

std::string RefBase::GetResourceName(std::string_view key) const {
    std::string name = GetString(key);
    // Only reports: the name is returned unchanged either way.
    if (!name.empty() && !engine::Resources::IsSafePath(name)) LogCellError(key, name);
    return name;
}

}  // namespace Kestrel
