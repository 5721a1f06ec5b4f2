#pragma once
// The cells of one sheet in composition order: rows from the top, columns from the left. Cell
// (r, c) starts at x = c × cellWidth + leftMargin, y = r × cellHeight + topMargin (mm). Before a
// cell is composed, the walk of its row stops when x is beyond the page width or y beyond the
// page height (strictly: a cell starting on the edge is composed, and a cell starting inside the
// page is composed whole even when it runs past it).
#include "LabelJobSettings.h"

#include <algorithm>
#include <string>

// At most this many cells are composed on one page. Only absurd counts with cell sizes of zero or
// less, or of a fraction of a millimetre, reach it: the smallest symbol is some millimetres wide,
// so a real sheet, even A3 with cells of 3 × 10 mm, holds fewer than 4,000 labels. The walk is
// cut there so that a typing slip cannot keep the program composing: each cell's symbol is kept
// in the page model and its text measured, and 100,000 of them took many seconds and a gigabyte.
// A sheet cut there is reported (see SheetIsCut).
inline constexpr long MaxCellsPerPage = 5000;

struct TCell {
    int Row, Column;
    double X, Y; // the cell's top-left corner, mm from the page's top-left corner
};

inline double CellX(const LabelJobSettings& s, int column) {
    return column * s.cellWidth + s.leftMargin;
}
inline double CellY(const LabelJobSettings& s, int row) {
    return row * s.cellHeight + s.topMargin;
}

// The part of the grid that lies on the page: the rows from FirstRow to before EndRow, each with
// its first Columns cells. Found by bisection rather than by walking, so that a grid of 2^31 rows
// or columns takes no time: a row's columns stop at the first one beyond the page's width; with a
// cell height of 0 or more the rows stop at the first one below the page, with a negative height
// (rows climbing) they begin at the first one that is not below it. Coordinates that are not
// numbers compare as inside the page.
struct TSheetExtent {
    int FirstRow = 0, EndRow = 0, Columns = 0;
    long long Cells() const {
        return Columns > 0 && EndRow > FirstRow ? (0LL + EndRow - FirstRow) * Columns : 0;
    }
};

namespace sheet_grid_detail {
// The number of leading indices in [0, n) for which inside holds, given that once it fails it
// fails for every later index.
template <class Inside> int LeadingCount(int n, Inside&& inside) {
    if (n <= 0 || !inside(0)) return 0;
    int lo = 1, hi = n; // inside(lo - 1) holds; the answer is in [lo, hi]
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (inside(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}
} // namespace sheet_grid_detail

inline TSheetExtent SheetExtent(const LabelJobSettings& s) {
    using sheet_grid_detail::LeadingCount;
    TSheetExtent e;
    // With a negative cell width x falls from column to column: when the first column is on the
    // page every later one is too.
    e.Columns = LeadingCount(s.columns, [&](int c) { return !(CellX(s, c) > s.pageWidth); });
    const auto rowInside = [&](int r) { return !(CellY(s, r) > s.pageHeight); };
    if (e.Columns == 0 || s.rows <= 0) return e;
    if (s.cellHeight >= 0) {
        e.EndRow = LeadingCount(s.rows, rowInside);
    } else {
        e.EndRow = s.rows;
        e.FirstRow = LeadingCount(s.rows, [&](int r) { return !rowInside(r); });
    }
    return e;
}

// The cells that the sheet's grid asks for, the limit aside.
inline long long SheetCellCount(const LabelJobSettings& s) {
    return SheetExtent(s).Cells();
}

// Whether the sheet asks for more cells than a page composes: the preview then shows the first
// MaxCellsPerPage and says so, a print run refuses to print.
inline bool SheetIsCut(const LabelJobSettings& s) {
    return SheetCellCount(s) > MaxCellsPerPage;
}

inline std::string CutSheetPreviewMessage(long long cells) {
    return "The sheet has " + std::to_string(cells) + " cells; only the first " +
           std::to_string(MaxCellsPerPage) + " are composed.";
}

inline std::string CutSheetPrintMessage(long long cells) {
    return "The sheet has " + std::to_string(cells) + " cells; a page can hold at most " +
           std::to_string(MaxCellsPerPage) + ". Nothing was printed.";
}

// Where a run begins on a sheet that is used in part: the first page leaves its first
// EmptyCells cells empty (in composition order) and its first label goes into the next one;
// later pages are whole. Empty cells get neither a value nor the texts, which belong to a label.
struct TSheetStart {
    long EmptyCells = 0;
    long EmptyCellsOn(int page) const { return page == 0 ? EmptyCells : 0; }
};

// The start label, counted from 1, that a sheet of that many cells accepts: from 1 to the
// sheet's cells (1 on a sheet without cells). Empty when it is accepted, else the message.
inline std::string StartLabelProblem(long long startLabel, long long sheetCells) {
    const long long last = std::max(1LL, std::min(sheetCells, (long long)MaxCellsPerPage));
    if (startLabel >= 1 && startLabel <= last) return {};
    return "The start label must be from 1 to " + std::to_string(last) +
           (last == 1 ? "" : ", the labels of one sheet") + ", not " + std::to_string(startLabel) +
           ".";
}

// Calls visit(cell) for every cell that the page composes, in order, until visit returns false,
// and for at most MaxCellsPerPage cells; the first emptyCells of them go to leftEmpty instead.
// Returns false when visit stopped the walk.
template <class Visit, class LeftEmpty>
bool WalkSheetGrid(const LabelJobSettings& s, long emptyCells, Visit&& visit,
                   LeftEmpty&& leftEmpty) {
    const TSheetExtent e = SheetExtent(s);
    long visited = 0;
    for (int r = e.FirstRow; r < e.EndRow; ++r) {
        const double y = CellY(s, r);
        for (int c = 0; c < e.Columns; ++c) {
            if (++visited > MaxCellsPerPage) return true;
            const TCell cell{r, c, CellX(s, c), y};
            if (visited <= emptyCells)
                leftEmpty(cell);
            else if (!visit(cell))
                return false;
        }
    }
    return true;
}

// The labels of one page of a run: every cell after the empty ones of the run's start.
template <class Visit>
bool WalkSheetGrid(const LabelJobSettings& s, const TSheetStart& start, int page, Visit&& visit) {
    return WalkSheetGrid(s, start.EmptyCellsOn(page), visit, [](const TCell&) {});
}

// Every cell of a whole page.
template <class Visit> bool WalkSheetGrid(const LabelJobSettings& s, Visit&& visit) {
    return WalkSheetGrid(s, 0, visit, [](const TCell&) {});
}
