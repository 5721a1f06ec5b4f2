// The start of a run on a sheet used in part: which cells the first page leaves empty, counted
// among the cells that the page composes, and which starts a sheet accepts.
#include "SheetGrid.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Cells = std::vector<std::pair<int, int>>;

LabelJobSettings Grid(int columns, int rows) {
    LabelJobSettings s{};
    s.pageWidth = 210;
    s.pageHeight = 297;
    s.leftMargin = 10;
    s.topMargin = 15;
    s.cellWidth = 63;
    s.cellHeight = 27;
    s.columns = columns;
    s.rows = rows;
    return s;
}

TEST(StartLabel, TheFirstPageLeavesItsFirstCellsEmpty) {
    struct Case {
        const char* why;
        LabelJobSettings sheet;
        long emptyCells;
        int page;
        Cells empty, labels;
    };
    const Case cases[] = {
        {"whole", Grid(2, 2), 0, 0, {}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"from label 3: rows outer, columns inner",
         Grid(2, 2),
         2,
         0,
         {{0, 0}, {0, 1}},
         {{1, 0}, {1, 1}}},
        {"later pages are whole", Grid(2, 2), 2, 1, {}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"the last label", Grid(2, 2), 3, 0, {{0, 0}, {0, 1}, {1, 0}}, {{1, 1}}},
        // Five columns on the page's width compose four: the cells counted are those composed.
        {"a row stopped at the page's edge",
         Grid(5, 2),
         5,
         0,
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}},
         {{1, 1}, {1, 2}, {1, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Cells empty, labels;
        const TSheetStart start{c.emptyCells};
        WalkSheetGrid(
            c.sheet, start.EmptyCellsOn(c.page),
            [&](const TCell& cell) { return labels.emplace_back(cell.Row, cell.Column), true; },
            [&](const TCell& cell) { empty.emplace_back(cell.Row, cell.Column); });
        EXPECT_EQ(empty, c.empty);
        EXPECT_EQ(labels, c.labels);
        // The walk that forms the values sees the label cells alone.
        Cells formed;
        WalkSheetGrid(c.sheet, start, c.page, [&](const TCell& cell) {
            return formed.emplace_back(cell.Row, cell.Column), true;
        });
        EXPECT_EQ(formed, c.labels);
    }
}

TEST(StartLabel, AStartNeedsALabelOfTheSheet) {
    struct Case {
        long long start, cells;
        const char* problem;
    } cases[] = {
        {1, 30, ""},
        {30, 30, ""},
        {31, 30, "The start label must be from 1 to 30, the labels of one sheet, not 31."},
        {0, 30, "The start label must be from 1 to 30, the labels of one sheet, not 0."},
        {-1, 30, "The start label must be from 1 to 30, the labels of one sheet, not -1."},
        // A sheet without cells still starts at 1: nothing is left empty.
        {1, 0, ""},
        {2, 0, "The start label must be from 1 to 1, not 2."},
        // A sheet cut at the page's limit has no label beyond it.
        {MaxCellsPerPage, 6241, ""},
        {MaxCellsPerPage + 1, 6241,
         "The start label must be from 1 to 5000, the labels of one sheet, not 5001."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartLabelProblem(c.start, c.cells), c.problem) << c.start << " of " << c.cells;
}

} // namespace
