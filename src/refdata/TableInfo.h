#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Kestrel {

// The column names of one table, shared by all its rows.
struct TableHeader {
    std::vector<std::string> names;
    // The index of the first column with that name, or -1.
    int IndexOf(std::string_view column) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == column) return int(i);
        return -1;
    }
};

// One data row: column name → cell text (trimmed); a cell the line lacked reads as empty text.
class TableRow {
public:
    TableRow() = default;
    TableRow(std::shared_ptr<const TableHeader> header, std::vector<std::string> cells)
        : mHeader(std::move(header)), mCells(std::move(cells)) {}

    // The cell of `column`, or nullptr when the table has no such column.
    const std::string* Find(std::string_view column) const {
        if (!mHeader) return nullptr;
        int i = mHeader->IndexOf(column);
        return i < 0 ? nullptr : &mCells[size_t(i)];
    }
    bool Contains(std::string_view column) const { return Find(column) != nullptr; }
    size_t ColumnCount() const { return mCells.size(); }
    const std::vector<std::string>& Cells() const { return mCells; }
    const TableHeader* Header() const { return mHeader.get(); }

private:
    std::shared_ptr<const TableHeader> mHeader;
    std::vector<std::string> mCells;
};

// A parsed table: row key text → row, in file order. The first row with a key stays.
class TableInfo {
public:
    bool Add(std::string key, TableRow row) {
        auto [it, added] = mIndex.try_emplace(key, mRows.size());
        if (!added) return false;
        mRows.emplace_back(std::move(key), std::move(row));
        return true;
    }
    const TableRow* Find(const std::string& key) const {
        auto it = mIndex.find(key);
        return it == mIndex.end() ? nullptr : &mRows[it->second].second;
    }
    size_t Count() const { return mRows.size(); }
    bool Empty() const { return mRows.empty(); }
    void Reserve(size_t rows) {
        mRows.reserve(rows);
        mIndex.reserve(rows);
    }

    auto begin() const { return mRows.begin(); }
    auto end() const { return mRows.end(); }

private:
    std::vector<std::pair<std::string, TableRow>> mRows;
    std::unordered_map<std::string, size_t> mIndex;
};

}  // namespace Kestrel
