// The code text under every label's symbol, printed into a PDF made for a printer's dots and read
// back from pdftoppm's pixels: centred under the bars as they are printed, widened or narrowed to
// whole dots, and every symbol still scans. A plain PDF (exact vectors) is the reference.
#include "PrintedSheets.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace {

struct CaptionPrint {
    const char* format;
    int pdfDpi; // --dpi of the print run, 0 for a plain PDF
    int rasterDpi;
    Raster raster;
};

void PrintTo(const CaptionPrint& c, std::ostream* os) {
    *os << c.format << ", --dpi " << c.pdfDpi << " at " << c.rasterDpi << " dpi";
}

const CaptionPrint kCaptionPrints[] = {
    {"EAN13", 203, 203, Raster::Bilevel},    {"EAN13", 300, 300, Raster::Bilevel},
    {"UPC_A", 300, 300, Raster::Bilevel},    {"EAN8", 600, 600, Raster::Bilevel},
    {"Code 128", 300, 300, Raster::Bilevel}, {"Code 128", 600, 600, Raster::Bilevel},
    {"EAN13", 0, 300, Raster::Grey},
};

// The dark columns of rows [top, bottom) of the picture: first and last, -1 when none.
std::pair<int, int> InkColumns(const QImage& grey, int top, int bottom) {
    int first = -1, last = -1;
    for (int y = std::max(top, 0); y < std::min(bottom, grey.height()); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (row[x] >= 128) continue;
            if (first < 0 || x < first) first = x;
            last = std::max(last, x);
        }
    }
    return {first, last};
}

// Where the code text's centre lies from the centre of the bars above it, in dots; false, with
// the reason, when the cell holds no bars or no text under them.
bool CodeTextOffset(const QImage& cell, double* offset, std::string* why) {
    // The bars: the most rows in a row that are dark in the same columns and cross many
    // edges; a text line changes from row to row.
    auto dark = [&cell](int y) {
        std::vector<bool> d(std::size_t(cell.width()));
        const uchar* row = cell.constScanLine(y);
        for (int x = 0; x < cell.width(); ++x)
            d[std::size_t(x)] = row[x] < 128;
        return d;
    };
    auto edges = [](const std::vector<bool>& d) {
        int n = 0;
        for (std::size_t x = 1; x < d.size(); ++x)
            n += d[x] != d[x - 1];
        return n;
    };
    int barsTop = -1, bottom = -1;
    for (int y = 0; y < cell.height();) {
        const std::vector<bool> d = dark(y);
        int end = y + 1;
        while (end < cell.height() && dark(end) == d)
            ++end;
        if (edges(d) >= 20 && end - y > bottom + 1 - barsTop) {
            barsTop = y;
            bottom = end - 1;
        }
        y = end;
    }
    if (barsTop < 0 || bottom - barsTop < 10) {
        *why = "no bars";
        return false;
    }
    const auto [left, right] = InkColumns(cell, barsTop, barsTop + 1);
    // The code text: the first rows with ink under the bars, up to the first blank row, which
    // parts it from the next label's text lines.
    int textTop = bottom + 2;
    while (textTop < cell.height() && InkColumns(cell, textTop, textTop + 1).first < 0)
        ++textTop;
    int textBottom = textTop;
    while (textBottom < cell.height() && InkColumns(cell, textBottom, textBottom + 1).first >= 0)
        ++textBottom;
    const auto [textLeft, textRight] = InkColumns(cell, textTop, textBottom);
    if (textLeft < 0) {
        *why = "no code text under the bars";
        return false;
    }
    *offset = (textLeft + textRight) / 2.0 - (left + right) / 2.0;
    return true;
}

class PrintedCaption : public ScratchTest, public testing::WithParamInterface<CaptionPrint> {};

TEST_P(PrintedCaption, CodeTextsAreCentredUnderTheirBars) {
    const CaptionPrint& c = GetParam();
    const LabelFormat& format = FormatNamed(c.format);
    const auto jobFile = folder / "Qubrin.cfg";
    WriteJobFile(jobFile, format, 1);
    const auto pdf = folder / "labels.pdf";
    const PrintOutcome outcome = PrintJobFile(jobFile, {"", pdf, c.pdfDpi});
    ASSERT_TRUE(outcome.ok) << outcome.messages;
    std::string error;
    const std::vector<QImage> pages = RasterisePdf(pdf, c.rasterDpi, c.raster, &error);
    ASSERT_EQ(pages.size(), 1u) << error;
    const QImage grey = pages[0].convertToFormat(QImage::Format_Grayscale8);
    const SheetGrid grid = ReadSheetGrid(jobFile);

    // Within the design's rounding of the text's width to whole page pixels of 1/96 inch, and
    // a dot either way for the glyphs' side bearings.
    const double tolerance = c.rasterDpi / 96.0 + 2;
    const auto dots = [&c](double mm) { return int(std::lround(mm / 25.4 * c.rasterDpi)); };
    std::ostringstream offCentre;
    for (int r = 0; r < grid.rows; ++r) {
        for (int col = 0; col < grid.columns; ++col) {
            // Cut within the page: a cell may reach past its edge.
            const QRect cellRect(dots(grid.leftMargin + col * grid.cellWidth),
                                 dots(grid.topMargin + r * grid.cellHeight), dots(grid.cellWidth),
                                 dots(grid.cellHeight));
            const QImage cell = grey.copy(cellRect.intersected(grey.rect()));
            double offset = 0;
            std::string why;
            if (!CodeTextOffset(cell, &offset, &why))
                offCentre << " cell (" << col << ", " << r << "): " << why << ";";
            else if (std::abs(offset) > tolerance)
                offCentre << " cell (" << col << ", " << r << "): " << offset << " dots;";
        }
    }
    EXPECT_EQ(offCentre.str(), "");
    // The texts leave every symbol readable.
    EXPECT_EQ(ScansOf(ScanCells(pages[0], c.rasterDpi, grid, format.decodeAs)),
              format.ScansFrom(1, grid.rows * grid.columns));
}

INSTANTIATE_TEST_SUITE_P(Formats, PrintedCaption, testing::ValuesIn(kCaptionPrints));

} // namespace
