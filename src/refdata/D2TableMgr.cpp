/*
 * Splits a tab-separated text into a TableInfo in one pass over its lines. One line supplies the
 * column names, and the lines from contentLine on become rows that share that header. Bad lines
 * are logged and left out, while a missing header ends the load with an empty result.
 */
#include "refdata/D2TableMgr.h"

#include <algorithm>

namespace Kestrel {
namespace {

std::shared_ptr<TableHeader> ParseHeader(std::string_view tableName, std::string_view line) {
    auto header = std::make_shared<TableHeader>();
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        // Trimming also takes the CR of a CRLF file off the last name and a byte-order mark off
        // the first.
        std::string_view name =
            CellText::Trim(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (header->IndexOf(name) >= 0)
            engine::Log::Warn("table {}: column \"{}\" appears twice; the first one is read", tableName,
                              name);
        // A repeated name is still stored, because cells are matched to names by position and
        // dropping one would shift every later column.
        header->names.emplace_back(name);
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return header;
}

}  // namespace

TableInfo D2TableMgr::LoadTable(const TextAsset* tableText, int fieldLine, int contentLine) {
    if (!tableText) return {};
    return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine);
}

TableInfo D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                      int contentLine) {
    TableInfo result;
    // Line feeds plus one is the most rows the text can yield, so the rows never reallocate.
    result.Reserve(size_t(std::count(tableText.begin(), tableText.end(), '\n')) + 1);
    std::shared_ptr<const TableHeader> header;
    int n = 0;
    size_t pos = 0;
    while (pos < tableText.size()) {
        size_t lf = tableText.find('\n', pos);
        if (lf == std::string_view::npos) lf = tableText.size();
        std::string_view line = tableText.substr(pos, lf - pos);
        pos = lf + 1;
        if (line.empty()) continue;  // two line feeds in a row add no line
        ++n;
        if (CellText::Trim(line).empty()) continue;
        if (n == fieldLine) {
            header = ParseHeader(tableName, line);
            continue;
        }
        if (n < contentLine) continue;
        if (!header) {
            engine::Log::Error("ParseTable fieldCnt null(fieldLine: {}), name: {}", fieldLine, tableName);
            return result;
        }
        const size_t columns = header->names.size();
        // Sized by the header, so a short line leaves its last cells empty and cells beyond the
        // last column are dropped.
        std::vector<std::string> cells(columns);
        // The row key is the first cell as written, untrimmed, whereas the stored cell is trimmed.
        // It views tableText, so it outlives the move of `cells` below.
        std::string_view firstCell;
        size_t cellCount = 0, start = 0;
        for (;;) {
            size_t tab = line.find('\t', start);
            std::string_view cell = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
            if (cellCount == 0) firstCell = cell;
            if (cellCount < columns) cells[cellCount].assign(CellText::Trim(cell));
            ++cellCount;
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        // A line without a tab is refused only when the table has two or more columns; in a
        // one-column table it is a full row.
        if (cellCount < 2 && cellCount < columns) {
            engine::Log::Error("这是一个空行,表:{} , 行:{}", tableName, n);
            continue;
        }
        if (!result.Add(std::string(firstCell), TableRow(header, std::move(cells))))
            engine::Log::Error("{} {} : 键:{} , 行:{}", "An item with the same key has already been added.",
                               tableName, firstCell, n);
    }
    return result;
}

}  // namespace Kestrel
