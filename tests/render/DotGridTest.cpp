// Symbols played onto a printer's dot grid: every element is a whole number of dots, a module the
// nearest whole number to 1/96 inch, but for the retail symbols (EAN, UPC and their add-ons) never
// narrower than the 0.264 mm that GS1 specifies them down to. Without the grid (exact vectors)
// a module stays 1/96 inch.
#include "Barcode.h"
#include "Decode.h"
#include "PagePreview.h"
#include "PageRenderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The run lengths of dark and light dots along row y, from the first dark dot to the last.
std::vector<int> RunLengths(const QImage& image, int y) {
    std::vector<bool> dark;
    for (int x = 0; x < image.width(); ++x)
        dark.push_back(qGray(image.pixel(x, y)) < 128);
    const auto first = std::find(dark.begin(), dark.end(), true);
    const auto last = std::find(dark.rbegin(), dark.rend(), true).base();
    std::vector<int> runs;
    for (auto it = first; it < last;) {
        const auto end = std::find(it, last, !*it);
        runs.push_back(int(end - it));
        it = end;
    }
    return runs;
}

struct DotCase {
    TBarcodeType typ;
    const char* text;
    ZXing::BarcodeFormat decodeAs; // None: zxing-cpp does not read it on its own
    int modul;
    int dpi;
    bool snap;
    double moduleDots; // the narrowest element, in dots (exact vectors: dpi / 96 × modul)
};

void PrintTo(const DotCase& c, std::ostream* os) {
    *os << int(c.typ) << " \"" << c.text << "\" modul " << c.modul << " at " << c.dpi << " dpi"
        << (c.snap ? " on dots" : " exact");
}

using ZXing::BarcodeFormat;
const DotCase kDotCases[] = {
    // The retail family: the smallest whole number of dots not narrower than 0.264 mm.
    {bcCodeEAN13, "4006381333931", BarcodeFormat::EAN13, 1, 203, true, 3}, // 0.375 mm
    {bcCodeEAN13, "4006381333931", BarcodeFormat::EAN13, 1, 300, true, 4}, // 0.339 mm
    {bcCodeEAN13, "4006381333931", BarcodeFormat::EAN13, 1, 600, true, 7}, // 0.296 mm
    {bcCodeEAN13, "4006381333931", BarcodeFormat::EAN13, 1, 96, true, 1},  // 0.265 mm
    {bcCodeEAN13, "4006381333931", BarcodeFormat::EAN13, 1, 192, true, 2}, // 0.265 mm
    {bcCodeEAN8, "96385074", BarcodeFormat::EAN8, 1, 203, true, 3},
    {bcCodeEAN8, "96385074", BarcodeFormat::EAN8, 1, 300, true, 4},
    {bcCodeUPC_A, "036000291452", BarcodeFormat::UPCA, 1, 300, true, 4},
    {bcCodeUPC_A, "036000291452", BarcodeFormat::UPCA, 1, 600, true, 7},
    {bcCodeUPC_E0, "0123456", BarcodeFormat::None, 1, 300, true, 4},
    {bcCodeUPC_E1, "0123456", BarcodeFormat::None, 1, 203, true, 3},
    {bcCodeUPC_Supp2, "12", BarcodeFormat::None, 1, 600, true, 7},
    {bcCodeUPC_Supp5, "52495", BarcodeFormat::None, 1, 300, true, 4},
    // A module of two page pixels is wide enough at the nearest number: 2 × 3 dots at 300 dpi.
    {bcCodeEAN13, "4006381333931", BarcodeFormat::EAN13, 2, 300, true, 6},
    // The others keep the nearest whole number of dots.
    {bcCode128B, "VORDA-0001", BarcodeFormat::Code128, 1, 203, true, 2},
    {bcCode128B, "VORDA-0001", BarcodeFormat::Code128, 1, 300, true, 3},
    {bcCode128B, "VORDA-0001", BarcodeFormat::Code128, 1, 600, true, 6},
    {bcCode39, "VORDA", BarcodeFormat::Code39, 1, 203, true, 2},
    {bcCode_2_5_interleaved, "123456", BarcodeFormat::ITF, 1, 300, true, 3},
    // Exact vectors are not widened.
    {bcCodeEAN13, "4006381333931", BarcodeFormat::EAN13, 1, 600, false, 6.25},
    {bcCodeUPC_A, "036000291452", BarcodeFormat::UPCA, 1, 300, false, 3.125},
};

class DotGrid : public testing::TestWithParam<DotCase> {};

TEST_P(DotGrid, ModulesAreWholeDotsNotNarrowerThanTheSymbologyAllows) {
    const DotCase& c = GetParam();
    TBarcodeSymbol symbol;
    symbol.SetTyp(c.typ);
    symbol.SetModul(c.modul);
    symbol.SetText(c.text);
    symbol.SetHeight(60);
    symbol.SetLeft(30); // a quiet zone of 30 page pixels on each side
    symbol.SetTop(10);
    const int width = symbol.GetWidth(); // page pixels
    TPagePreview preview;
    symbol.DrawBarcode(preview.Canvas());

    const double scale = c.dpi / 96.0;
    const int widest = int(std::ceil(std::max(scale, c.moduleDots / c.modul)));
    QImage image((width + 60) * widest, int(std::ceil(80 * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        RenderPage(
            preview.CurrentPage(), painter,
            TRenderOptions{.Dpi = double(c.dpi), .SnapToDots = c.snap, .PaintBackground = false});
    }

    // A row through the top of the bars, where short bars are too.
    const std::vector<int> runs = RunLengths(image, int(std::ceil(12 * scale)));
    ASSERT_FALSE(runs.empty());
    const int symbolDots = std::accumulate(runs.begin(), runs.end(), 0);
    if (c.snap) {
        // Every element is a whole number of modules of the expected dots.
        EXPECT_EQ(*std::min_element(runs.begin(), runs.end()), c.moduleDots);
        EXPECT_EQ(symbolDots, width / c.modul * c.moduleDots);
        for (const int run : runs)
            EXPECT_EQ(run % int(c.moduleDots), 0) << "an element of " << run << " dots";
    } else {
        EXPECT_NEAR(symbolDots, width / c.modul * c.moduleDots, 1.0);
    }
    if (c.decodeAs != BarcodeFormat::None) {
        const auto decoded = DecodeImage(image, c.decodeAs);
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_EQ(decoded[0].text, c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Render, DotGrid, testing::ValuesIn(kDotCases));

} // namespace
