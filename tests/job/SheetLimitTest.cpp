// The cells of a sheet's grid and the limit of cells on a page: the grid's count without the
// limit, the walk against a plain walk of the rule, and what the preview and a print run say of a
// sheet cut at the limit.
#include "FormatList.h"
#include "JobTestSupport.h"
#include "LabelJob.h"
#include "SheetGrid.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<std::pair<int, int>>;

// The rule as it reads, cell by cell, without a limit.
Cells PlainWalk(const LabelJobSettings& s) {
    Cells cells;
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.columns; ++c) {
            const double x = c * s.cellWidth + s.leftMargin, y = r * s.cellHeight + s.topMargin;
            if (x > s.pageWidth || y > s.pageHeight) break;
            cells.emplace_back(r, c);
        }
    }
    return cells;
}

Cells Walked(const LabelJobSettings& s) {
    Cells cells;
    WalkSheetGrid(s, [&](const TCell& cell) {
        cells.emplace_back(cell.Row, cell.Column);
        return true;
    });
    return cells;
}

LabelJobSettings Grid(double pageWidth, double pageHeight, double cellWidth, double cellHeight,
                      int columns, int rows, double left = 0, double top = 0) {
    LabelJobSettings s{};
    s.pageWidth = pageWidth;
    s.pageHeight = pageHeight;
    s.cellWidth = cellWidth;
    s.cellHeight = cellHeight;
    s.columns = columns;
    s.rows = rows;
    s.leftMargin = left;
    s.topMargin = top;
    return s;
}

TEST(SheetLimit, CellsOfTheGridAndTheFirstOnesComposed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        LabelJobSettings grid;
        long long cells;
        std::pair<int, int> first, last; // the first and the last cell composed
    } cases[] = {
        {"the default sheet", Grid(210, 297, 63, 27, 3, 10, 10, 15), 30, {0, 0}, {9, 2}},
        {"2 x 2 m of 25 mm cells", Grid(2000, 2000, 25, 25, 79, 79), 6241, {0, 0}, {63, 22}},
        {"exactly the limit", Grid(2000, 2000, 20, 20, 50, 100), 5000, {0, 0}, {99, 49}},
        {"one cell over", Grid(100, 100, 0, 0, 1, 5001), 5001, {0, 0}, {4999, 0}},
        {"columns past the page stop the row",
         Grid(210, 297, 63, 27, 5, 10, 10, 15),
         40,
         {0, 0},
         {9, 3}},
        {"rows climbing onto the page",
         Grid(210, 297, 63, -10, 1, 50, 0, 400),
         39,
         {11, 0},
         {49, 0}},
        {"cell height not a number", Grid(210, 297, 63, nan, 2, 3), 6, {0, 0}, {2, 1}},
        {"2^31 - 1 rows and columns of no size",
         Grid(210, 297, 0, 0, INT_MAX, INT_MAX),
         (long long)INT_MAX * INT_MAX,
         {0, 0},
         {0, 4999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(SheetCellCount(c.grid), c.cells);
        EXPECT_EQ(SheetIsCut(c.grid), c.cells > MaxCellsPerPage);
        const Cells walked = Walked(c.grid);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took.count(), 1.0);
        ASSERT_EQ((long long)walked.size(), std::min<long long>(c.cells, MaxCellsPerPage));
        EXPECT_EQ(walked.front(), c.first);
        EXPECT_EQ(walked.back(), c.last);
    }
}

// Small grids of every sign and size: the walk composes what the rule says, in its order, and
// counts it.
TEST(SheetLimit, WalkFollowsTheRuleCellByCell) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> length(-40, 80), page(-10, 300);
    std::uniform_int_distribution<int> count(-2, 30);
    int composing = 0;
    for (int i = 0; i < 2000; ++i) {
        const LabelJobSettings s =
            Grid(page(random), page(random), length(random), length(random), count(random),
                 count(random), length(random), length(random));
        const Cells plain = PlainWalk(s);
        ASSERT_EQ(Walked(s), plain) << "case " << i;
        ASSERT_EQ(SheetCellCount(s), (long long)plain.size()) << "case " << i;
        composing += !plain.empty();
    }
    EXPECT_GT(composing, 500); // most grids compose something
}

struct Job : TLabelJob {
    explicit Job(IJobReporter& reporter) : TLabelJob(reporter) {
        LoadAtStart(std::filesystem::path("/nonexistent/Qubrin.cfg")); // the defaults
        OnLabelValue = [this](int, const std::string&) { ++labels; };
    }
    long labels = 0;
};

using SheetAtTheLimit = ScratchFolder;

// A sheet that asks for more cells than a page holds: the preview shows the first 5,000 and says
// so once; a print run prints nothing rather than a sheet with labels left out, and says why.
TEST_F(SheetAtTheLimit, PreviewWarnsOnceAndPrintRunRefuses) {
    struct Case {
        const char* what;
        const char *cellSize, *columns, *rows;
        long labels;         // composed by the preview
        const char* warning; // the preview's, or none
        const char* refusal; // the print run's, or none
    } cases[] = {
        {"79 x 79 cells", "25", "79", "79", 5000,
         "The sheet has 6241 cells; only the first 5000 are composed.",
         "The sheet has 6241 cells; a page can hold at most 5000. Nothing was printed."},
        {"50 x 100 cells, the limit", "20", "50", "100", 5000, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingReporter reporter;
        Job job(reporter);
        job.Controls.pageSize.SetItemIndex(CustomPageSizeIndex);
        job.pageSizeChange();
        job.Controls.pageWidth.Text = job.Controls.pageHeight.Text = "2000";
        job.Controls.leftMargin.Text = job.Controls.topMargin.Text = "0";
        job.Controls.cellWidth.Text = job.Controls.cellHeight.Text = c.cellSize;
        job.Controls.col.Text = c.columns;
        job.Controls.row.Text = c.rows;

        ASSERT_TRUE(job.refreshClick());
        EXPECT_EQ(job.labels, c.labels);
        EXPECT_EQ(reporter.information,
                  c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
        EXPECT_TRUE(reporter.errors.empty());

        reporter.information.clear();
        job.labels = 0;
        const auto pdf = folder / "run.pdf";
        const auto run = job.printClick(TPrintTarget::IntoPdfFile(pdf));
        EXPECT_EQ(run.Printed, c.refusal == nullptr);
        EXPECT_EQ(std::filesystem::exists(pdf), c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(reporter.errors, std::vector<std::string>{c.refusal});
            EXPECT_EQ(job.labels, 0);
            EXPECT_EQ(job.Controls.value.Text, "1"); // the numbering stays
        } else {
            EXPECT_TRUE(reporter.errors.empty());
            EXPECT_EQ(run.Labels, c.labels);
        }
        EXPECT_TRUE(reporter.information.empty());
        std::filesystem::remove(pdf);
    }
}

} // namespace
