// A label product chosen by name prints where the product's sheet has its labels: Avery L7160
// from the installed database (glabels-data) set with "job set product=", printed into a PDF,
// and the symbol of the cell in row 6, column 2 measured on the PDF's pixels.
#include "PrintedSheets.h"

#include <cstdlib>

namespace {

class LabelProductPrint : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        setenv("QUBRIN_PRODUCTS_DIR", "/usr/share/libglabels-3.0/templates", 1);
    }
    void TearDown() override {
        unsetenv("QUBRIN_PRODUCTS_DIR");
        ScratchTest::TearDown();
    }
};

constexpr double MmPerPt = 25.4 / 72;

// The longest run of dark pixels in column x between rows y0 and y1: its first row and length.
std::pair<int, int> LongestDarkRun(const QImage& grey, int x, int y0, int y1) {
    std::pair<int, int> best{-1, 0};
    for (int y = y0; y < y1;) {
        if (qGray(grey.pixel(x, y)) >= 128) {
            ++y;
            continue;
        }
        int end = y;
        while (end < y1 && qGray(grey.pixel(x, end)) < 128)
            ++end;
        if (end - y > best.second) best = {y, end - y};
        y = end;
    }
    return best;
}

TEST_F(LabelProductPrint, AveryL7160PutsCellSixTwoWhereTheProductSays) {
    const auto job = folder / "Qubrin.cfg";
    std::string output;
    ASSERT_EQ(RunProgram(QUBRIN_CLI_PATH,
                         {"job", "set", "--config", job.string(), "product=Avery L7160"}, &output),
              0)
        << output;
    const auto pdf = folder / "l7160.pdf";
    const PrintOutcome outcome = PrintJobFile(job, {"", pdf, 0});
    ASSERT_TRUE(outcome.ok) << outcome.messages;
    const int dpi = 300;
    std::string error;
    const std::vector<QImage> pages = RasterisePdf(pdf, dpi, Raster::Grey, &error);
    ASSERT_EQ(pages.size(), 1u) << error;
    const QImage page = pages[0].convertToFormat(QImage::Format_Grayscale8);
    // A4 at 300 dpi.
    EXPECT_NEAR(page.width(), 210 / 25.4 * dpi, 2);
    EXPECT_NEAR(page.height(), 297 / 25.4 * dpi, 2);

    // From the XML of Avery 7160 (L7160 is its copy): x0 21.2, y0 43.9, dx 187.2, dy 108
    // points. Row 6, column 2 begins 1 pitch right and 5 pitches down; the job's default symbol
    // offsets inside the cell are 5 mm left and 10 mm top.
    const double cellX = (21.2 + 1 * 187.2) * MmPerPt; // 73.519 mm
    const double cellY = (43.9 + 5 * 108) * MmPerPt;   // 205.987 mm
    const double symbolX = cellX + 5, symbolY = cellY + 10;
    const auto dots = [dpi](double mm) { return int(std::lround(mm / 25.4 * dpi)); };
    const auto mm = [dpi](int dots) { return dots * 25.4 / dpi; };

    // The symbol's left edge: the first dark pixel from the cell's left edge along a line through
    // the middle of its bars (10 mm high).
    const int row = dots(symbolY + 5);
    int left = dots(cellX);
    while (left < dots(cellX + 30) && qGray(page.pixel(left, row)) >= 128)
        ++left;
    // Its top edge: the top of the longest dark run down that first bar (the text lines above it
    // are no more than a few millimetres high).
    const auto [top, length] = LongestDarkRun(page, left + 1, dots(cellY), dots(cellY + 25));
    // Page pixels of 1/96 inch are truncated: up to 0.27 mm before the exact place.
    EXPECT_NEAR(mm(left), symbolX - 0.13, 0.3) << "left edge at " << mm(left) << " mm";
    EXPECT_NEAR(mm(top), symbolY - 0.13, 0.3) << "top edge at " << mm(top) << " mm";
    EXPECT_NEAR(mm(length), 10, 0.3);

    // And it is the 17th label: the cells run along the rows.
    const SheetGrid grid = ReadSheetGrid(job);
    EXPECT_EQ(grid.columns, 3);
    EXPECT_EQ(grid.rows, 7);
    const auto cells = ScanCells(page, dpi, grid, FormatNamed("Code 128").decodeAs);
    ASSERT_EQ(cells.size(), 21u);
    EXPECT_EQ(cells[5 * 3 + 1].scan, FormatNamed("Code 128").ScanOf(17));
    EXPECT_EQ(InkOnCellEdges(page, dpi, grid), "");
}

} // namespace
