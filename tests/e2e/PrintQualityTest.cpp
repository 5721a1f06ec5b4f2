// Print quality: every label of a printed page scans, for every format of the Format list, from
// PDF files rasterised the way label and office printers do: a file made for a 203 dpi printer
// at 203 dpi bilevel, one made for 300 dpi at 300 dpi bilevel, and a plain file (exact vectors)
// at 300 and 600 dpi grey. The labels stay within their cells.
#include "PrintedSheets.h"
#include "TestLedger.h"

#include <algorithm>
#include <numeric>

namespace {

struct Rasterisation {
    const char* what;
    int pdfDpi; // --dpi of the print run, 0 for a plain PDF
    int rasterDpi;
    Raster raster;
};

const Rasterisation rasterisations[] = {
    {"--dpi 203 at 203 dpi bilevel", 203, 203, Raster::Bilevel},
    {"--dpi 300 at 300 dpi bilevel", 300, 300, Raster::Bilevel},
    {"plain PDF at 300 dpi grey", 0, 300, Raster::Grey},
    {"plain PDF at 600 dpi grey", 0, 600, Raster::Grey},
};

class PrintQuality : public ScratchTest, public testing::WithParamInterface<LabelFormat> {};

TEST_P(PrintQuality, EveryLabelScans) {
    const LabelFormat& format = GetParam();
    const auto jobFile = folder / "Qubrin.cfg";
    const std::vector<std::string> expected = format.ScansFrom(1, 30);

    for (const Rasterisation& r : rasterisations) {
        SCOPED_TRACE(r.what);
        UseFreshTestLedger(); // every run prints labels 1 to 30
        // Each run starts from a new job file, so every PDF carries labels 1 to 30.
        WriteJobFile(jobFile, format, 1);
        const auto pdf = folder / ("labels-" + std::to_string(r.pdfDpi) + ".pdf");
        const PrintOutcome outcome = PrintJobFile(jobFile, {"", pdf, r.pdfDpi});
        ASSERT_TRUE(outcome.ok) << outcome.messages;

        std::string error;
        const std::vector<QImage> pages = RasterisePdf(pdf, r.rasterDpi, r.raster, &error);
        ASSERT_EQ(pages.size(), 1u) << error;
        const SheetGrid grid = ReadSheetGrid(jobFile);
        const auto cells = ScanCells(pages[0], r.rasterDpi, grid, format.decodeAs);
        EXPECT_EQ(ScansOf(cells), expected);
        // Every label, bars and texts, stays within its cell.
        EXPECT_EQ(InkOnCellEdges(pages[0], r.rasterDpi, grid), "");
        // Made for the device's resolution, the symbols come out in whole modules of its dots.
        if (r.pdfDpi == r.rasterDpi) {
            EXPECT_EQ(ElementsOffTheDotGrid(cells, ModuleDots(format, r.rasterDpi)), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, PrintQuality, testing::ValuesIn(AllFormats()),
                         [](const testing::TestParamInfo<LabelFormat>& info) {
                             std::string name = info.param.caption;
                             std::erase(name, ' ');
                             return name;
                         });

// A module on a printer's dots, measured on the printed PDF rasterised at the printer's
// resolution: the retail formats never narrower than 0.264 mm (3 dots at 203 dpi, 4 at 300, 7 at
// 600, where the nearest whole number gives 0.250 and 0.254 mm), the others the nearest whole
// number. A plain PDF keeps exact modules of 1/96 inch. Every label still scans.
class DotGridModules : public ScratchTest {};

TEST_F(DotGridModules, RetailSymbolsAreNotNarrowerThanTheirMinimum) {
    struct Case {
        const char* caption;
        int pdfDpi;  // --dpi of the print run, 0 for a plain PDF (rasterised at 600 dpi grey)
        int modules; // of the whole symbol, 0 where it depends on the value
        double moduleDots;
    };
    const Case cases[] = {
        {"EAN13", 203, 95, 3},   {"EAN13", 300, 95, 4},   {"EAN13", 600, 95, 7},
        {"EAN8", 203, 67, 3},    {"EAN8", 300, 67, 4},    {"EAN8", 600, 67, 7},
        {"UPC_A", 203, 95, 3},   {"UPC_A", 300, 95, 4},   {"UPC_A", 600, 95, 7},
        {"Code 128", 203, 0, 2}, {"Code 128", 300, 0, 3}, {"Code 128", 600, 0, 6},
        {"EAN13", 0, 95, 6.25},  {"UPC_A", 0, 95, 6.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " --dpi " + std::to_string(c.pdfDpi));
        UseFreshTestLedger(); // every case prints the job from its start
        const LabelFormat& format = FormatNamed(c.caption);
        const auto jobFile = folder / "Qubrin.cfg";
        WriteJobFile(jobFile, format, 1);
        const auto pdf = folder / ("labels-" + std::to_string(c.pdfDpi) + ".pdf");
        const PrintOutcome outcome = PrintJobFile(jobFile, {"", pdf, c.pdfDpi});
        ASSERT_TRUE(outcome.ok) << outcome.messages;

        const int rasterDpi = c.pdfDpi > 0 ? c.pdfDpi : 600;
        std::string error;
        const std::vector<QImage> pages =
            RasterisePdf(pdf, rasterDpi, c.pdfDpi > 0 ? Raster::Bilevel : Raster::Grey, &error);
        ASSERT_EQ(pages.size(), 1u) << error;
        const auto cells = ScanCells(pages[0], rasterDpi, ReadSheetGrid(jobFile), format.decodeAs);
        EXPECT_EQ(ScansOf(cells), format.ScansFrom(1, 30));

        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::vector<int>& dots = cells[i].elementDots;
            if (dots.empty()) continue; // did not scan: reported above
            const int width = std::accumulate(dots.begin(), dots.end(), 0);
            if (c.pdfDpi > 0) {
                EXPECT_EQ(*std::min_element(dots.begin(), dots.end()), c.moduleDots)
                    << "cell " << i;
                if (c.modules > 0) {
                    EXPECT_EQ(width, c.modules * c.moduleDots) << "cell " << i;
                }
            } else {
                EXPECT_NEAR(width, c.modules * c.moduleDots, 2) << "cell " << i;
            }
        }
        if (c.pdfDpi > 0) {
            EXPECT_EQ(ElementsOffTheDotGrid(cells, int(c.moduleDots)), "");
        }
        // A wider symbol still stays within its cell.
        EXPECT_EQ(InkOnCellEdges(pages[0], rasterDpi, ReadSheetGrid(jobFile)), "");
    }
}

} // namespace
