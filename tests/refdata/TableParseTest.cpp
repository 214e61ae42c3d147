/*
 * Feeds small tab-separated texts to D2TableMgr::LoadTableByText and checks the rows that come
 * back and the messages logged on the way. A ParseCase pairs a text with its expected rows and
 * messages; one TEST_P body runs them all, first flattening the TableInfo into Row values so that
 * order, key and cells can be compared. Two plain tests cover a null asset and a column name that
 * occurs twice. The LogCapture must exist before the parse, since the messages are written during
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "refdata/D2TableMgr.h"

using Kestrel::D2TableMgr;
using Kestrel::TableInfo;

namespace {

struct Row {
    // Held apart from the cells because the two can differ: a line starting with " 5 " has the key
    // " 5 ", spaces included, but the first cell "5".
    std::string key;
    std::vector<std::string> cells;
};

std::vector<Row> RowsOf(const TableInfo& info) {
    std::vector<Row> rows;
    for (const auto& [key, row] : info)
        rows.push_back({key, row.Cells()});
    return rows;
}

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<Row> rows;
    std::vector<std::string> messages;  // each must appear in the error log
};

// gtest finds this by argument-dependent lookup and prints the case's name in failures instead of
// the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class TableParse : public ::testing::TestWithParam<ParseCase> {};

}  // namespace

TEST_P(TableParse, RowsAndMessages) {
    const ParseCase& c = GetParam();
    engine::LogCapture capture;
    TableInfo info = D2TableMgr::LoadTableByText("t", c.text, 2, 3);
    auto rows = RowsOf(info);
    // Must be an ASSERT: the loop indexes c.rows by positions in rows and would run past its end
    // if there were more rows than expected.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].key, c.rows[i].key) << "row " << i;
        EXPECT_EQ(rows[i].cells, c.rows[i].cells) << "row " << i;
    }
    for (const auto& message : c.messages)
        EXPECT_TRUE(capture.Contains(message)) << "missing: " << message;
    // A case that lists no messages demands a silent parse; each captured line becomes a failure
    // of its own, so the stray text is shown.
    if (c.messages.empty()) {
        for (const auto& line : capture.Lines())
            ADD_FAILURE() << "unexpected log line: " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableParse,
    ::testing::Values(
        ParseCase{"plain", "note\nId\tName\n1\ta\n2\tb\n", {{"1", {"1", "a"}}, {"2", {"2", "b"}}}, {}},
        ParseCase{"crlf_same_as_lf",
                  "note\r\nId\tName\r\n1\ta\r\n2\tb\r\n",
                  {{"1", {"1", "a"}}, {"2", {"2", "b"}}},
                  {}},
        // A lone CR is a line of its own (it keeps its number); an empty line is not.
        ParseCase{"lone_cr_keeps_its_number", "note\nId\tName\n\r\nx\n", {}, {"这是一个空行,表:t , 行:4"}},
        ParseCase{"empty_line_takes_no_number", "note\nId\tName\n\nx\n", {}, {"这是一个空行,表:t , 行:3"}},
        ParseCase{"blank_line_skipped",
                  "note\nId\tName\n1\ta\n   \t \n2\tb\n",
                  {{"1", {"1", "a"}}, {"2", {"2", "b"}}},
                  {}},
        ParseCase{"header_only", "note\nId\tName\n", {}, {}}, ParseCase{"nothing", "", {}, {}},
        ParseCase{"one_cell_line_in_wide_table",
                  "note\nId\tName\n1\ta\n7\n",
                  {{"1", {"1", "a"}}},
                  {"这是一个空行,表:t , 行:4"}},
        ParseCase{"one_cell_line_in_one_column_table", "note\nId\n7\n8\n", {{"7", {"7"}}, {"8", {"8"}}}, {}},
        ParseCase{"repeated_key_first_stays",
                  "note\nId\tName\n1\ta\n1\tb\n",
                  {{"1", {"1", "a"}}},
                  {"An item with the same key has already been added. t : 键:1 , 行:4"}},
        ParseCase{
            "missing_header", "note\n\n   \n1\ta\n", {}, {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
        ParseCase{"short_and_long_lines",
                  "note\nId\tName\tLevel\n1\ta\n2\tb\t3\textra\n",
                  {{"1", {"1", "a", ""}}, {"2", {"2", "b", "3"}}},
                  {}},
        ParseCase{
            "cells_trimmed_key_untrimmed", "note\n Id \t Name \n 5 \t  x  \n", {{" 5 ", {"5", "x"}}}, {}},
        ParseCase{"crlf_in_one_column_key", "note\r\nId\r\n9\r\n", {{"9\r", {"9"}}}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TableParse, MissingAssetGivesAnEmptyTable) {
    EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).Empty());
}

TEST(TableParse, RepeatedColumnNameReadsTheFirst) {
    engine::LogCapture capture;
    TableInfo info = D2TableMgr::LoadTableByText("t", "note\nId\tName\tName\n1\ta\tb\n", 2, 3);
    // Stops here when the row is missing, because the next line dereferences both Find results
    // unchecked.
    ASSERT_EQ(info.Count(), 1u);
    EXPECT_EQ(*info.Find("1")->Find("Name"), "a");
    EXPECT_TRUE(capture.Contains("column \"Name\" appears twice"));
}
