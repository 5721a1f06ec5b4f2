// A symbol's human-readable texts on a printer's dot grid: the grid widens the symbol's modules to
// whole dots, and its texts follow, so that a centred text stays centred under the drawn bars, a
// left or right aligned one keeps to their edge, and the digits of EAN and UPC stay under their
// halves. Exact vectors (no grid) are the reference: there the bars are 1/96 inch a module and
// the texts lie where the drawing code put them.
#include "Barcode.h"
#include "Decode.h"
#include "PagePreview.h"
#include "PageRenderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using ZXing::BarcodeFormat;

// Which point of a text keeps its place relative to the bars.
enum class Anchor { Left, Centre, Right };

struct CaptionCase {
    TBarcodeType typ;
    const char* text; // what the symbol shows and a scanner reads
    BarcodeFormat decodeAs;
    int dpi;
    bool snap; // on the device's dots, or exact vectors
    TShowTextPosition position;
    TBarcodeOption show;
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << int(c.typ) << " \"" << c.text << "\" at " << c.dpi << " dpi"
        << (c.snap ? " on dots" : " exact") << ", position " << int(c.position) << ", show "
        << int(c.show);
}

const CaptionCase kCaptionCases[] = {
    // Retail symbols are widened most: 4 dots a module at 300 dpi instead of 3.125.
    {bcCodeEAN13, "4006381333931", BarcodeFormat::EAN13, 203, true, stpBottomCenter, bcoCode},
    {bcCodeEAN13, "4006381333931", BarcodeFormat::EAN13, 300, true, stpBottomCenter, bcoCode},
    {bcCodeEAN13, "4006381333931", BarcodeFormat::EAN13, 600, true, stpBottomCenter, bcoCode},
    {bcCodeEAN8, "96385074", BarcodeFormat::EAN8, 300, true, stpBottomCenter, bcoCode},
    {bcCodeUPC_A, "036000291452", BarcodeFormat::UPCA, 203, true, stpBottomCenter, bcoCode},
    {bcCodeUPC_A, "036000291452", BarcodeFormat::UPCA, 300, true, stpBottomCenter, bcoCode},
    // The others come out a little narrower or wider than their page pixels.
    {bcCode128B, "VORDA-0001", BarcodeFormat::Code128, 203, true, stpBottomCenter, bcoCode},
    {bcCode128B, "VORDA-0001", BarcodeFormat::Code128, 300, true, stpBottomCenter, bcoCode},
    {bcCode128B, "VORDA-0001", BarcodeFormat::Code128, 600, true, stpBottomCenter, bcoCode},
    {bcCode39, "VORDA42", BarcodeFormat::Code39, 300, true, stpBottomCenter, bcoCode},
    // Right aligned, left aligned, and the symbology's name above the bars at their left edge.
    {bcCodeEAN13, "4006381333931", BarcodeFormat::EAN13, 300, true, stpBottomRight, bcoCode},
    {bcCode128B, "VORDA-0001", BarcodeFormat::Code128, 600, true, stpBottomRight, bcoCode},
    {bcCodeEAN13, "4006381333931", BarcodeFormat::EAN13, 300, true, stpBottomLeft, bcoCode},
    {bcCodeEAN13, "4006381333931", BarcodeFormat::EAN13, 300, true, stpBottomCenter, bcoBoth},
    {bcCode128B, "VORDA-0001", BarcodeFormat::Code128, 300, true, stpBottomCenter, bcoBoth},
    // Exact vectors stay as they were.
    {bcCodeEAN13, "4006381333931", BarcodeFormat::EAN13, 300, false, stpBottomCenter, bcoBoth},
    {bcCode128B, "VORDA-0001", BarcodeFormat::Code128, 600, false, stpBottomCenter, bcoCode},
};

constexpr int SymbolLeft = 40, SymbolTop = 40, SymbolHeight = 50; // page pixels

bool Dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

struct Extent {
    int first = -1, last = -1; // dark columns; -1: none
    bool Empty() const { return first < 0; }
    double Centre() const { return (first + last + 1) / 2.0; }
    double Edge(Anchor a) const {
        return a == Anchor::Left ? first : a == Anchor::Right ? last + 1 : Centre();
    }
};

// The columns in rows [top, bottom) that hold a dark dot, as runs of dark columns.
std::vector<Extent> InkRuns(const QImage& image, int top, int bottom) {
    std::vector<Extent> runs;
    top = std::max(top, 0);
    bottom = std::min(bottom, image.height());
    for (int x = 0; x < image.width(); ++x) {
        bool dark = false;
        for (int y = top; y < bottom && !dark; ++y)
            dark = Dark(image, x, y);
        if (!dark) continue;
        if (!runs.empty() && runs.back().last == x - 1)
            runs.back().last = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

Extent Span(const std::vector<Extent>& runs) {
    if (runs.empty()) return {};
    return {runs.front().first, runs.back().last};
}

struct Drawn {
    QImage image;
    Extent bars, code, name;    // the bars, the code text below them, the name above them
    std::vector<Extent> digits; // the code text's glyphs, left to right
};

Drawn Draw(const CaptionCase& c, bool snap) {
    TBarcodeSymbol symbol;
    symbol.SetTyp(c.typ);
    symbol.SetText(c.text);
    symbol.SetHeight(SymbolHeight);
    symbol.SetLeft(SymbolLeft);
    symbol.SetTop(SymbolTop);
    symbol.SetShowText(c.show);
    symbol.SetShowTextPosition(c.position);
    symbol.SetShowTextFont(TFont("Arial", -13, 0, ANSI_CHARSET, clBlack));
    const int width = symbol.GetWidth();
    TPagePreview preview;
    symbol.DrawBarcode(preview.Canvas());

    const double scale = c.dpi / 96.0;
    // Room for a symbol twice as wide as its page pixels, and quiet zones.
    Drawn d;
    d.image = QImage(int((2 * SymbolLeft + 2 * width) * scale),
                     int((SymbolTop + SymbolHeight + 40) * scale), QImage::Format_RGB32);
    d.image.fill(Qt::white);
    {
        QPainter painter(&d.image);
        RenderPage(preview.CurrentPage(), painter,
                   TRenderOptions{.Dpi = double(c.dpi), .SnapToDots = snap});
    }
    const int barsTop = int(std::ceil(SymbolTop * scale));
    const int barsBottom = int(std::floor((SymbolTop + SymbolHeight) * scale));
    // Across the upper part of the bars, where the short bars are too.
    const int row = barsTop + 2;
    for (int x = 0; x < d.image.width(); ++x) {
        if (!Dark(d.image, x, row)) continue;
        if (d.bars.Empty()) d.bars.first = x;
        d.bars.last = x;
    }
    d.digits = InkRuns(d.image, barsBottom + 1, d.image.height());
    d.code = Span(d.digits);
    d.name = Span(InkRuns(d.image, 0, barsTop - 1));
    return d;
}

Anchor AnchorOf(TShowTextPosition position) {
    switch (position) {
    case stpBottomCenter:
        return Anchor::Centre;
    case stpBottomRight:
        return Anchor::Right;
    default:
        return Anchor::Left;
    }
}

class Caption : public testing::TestWithParam<CaptionCase> {};

TEST_P(Caption, TextsKeepTheirPlaceOnTheBars) {
    const CaptionCase& c = GetParam();
    const Drawn exact = Draw(c, false);
    const Drawn drawn = Draw(c, c.snap);
    ASSERT_FALSE(drawn.bars.Empty());
    ASSERT_FALSE(drawn.code.Empty()) << "no code text below the bars";

    // Where the anchored point of a text lies from the same point of the bars, in dots: as on
    // the exact drawing, within the dots that snapping the symbol's origin and the glyphs costs.
    auto offset = [](const Drawn& d, const Extent& text, Anchor a) {
        return text.Edge(a) - d.bars.Edge(a);
    };
    const Anchor code = AnchorOf(c.position);
    EXPECT_NEAR(offset(drawn, drawn.code, code), offset(exact, exact.code, code), 2.0)
        << "bars " << drawn.bars.first << " to " << drawn.bars.last << ", code text "
        << drawn.code.first << " to " << drawn.code.last;
    if (code == Anchor::Centre) {
        // Centred within the design's rounding of the text's width (whole page pixels).
        const double pagePixel = c.dpi / 96.0;
        EXPECT_NEAR(drawn.code.Centre(), drawn.bars.Centre(), pagePixel + 2.0);
    }
    if (c.show == bcoBoth) {
        ASSERT_FALSE(drawn.name.Empty()) << "no symbology name above the bars";
        EXPECT_NEAR(offset(drawn, drawn.name, Anchor::Left),
                    offset(exact, exact.name, Anchor::Left), 2.0);
    }

    // EAN and UPC: the digits of the left half under the left half of the bars, those of the
    // right half under the right half (with an odd count the middle one straddles the centre),
    // within a dot: the gap between the middle two digits is only a few dots wide.
    const std::string text = c.text;
    const bool digitsOnly =
        std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (digitsOnly && code == Anchor::Centre) {
        ASSERT_EQ(drawn.digits.size(), text.size()) << "the digits' glyphs touch";
        const double centre = drawn.bars.Centre();
        const std::size_t n = text.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (2 * (i + 1) <= n) {
                EXPECT_LT(drawn.digits[i].last, centre + 1) << "digit " << i << " of the left half";
            } else if (2 * i >= n) {
                EXPECT_GT(drawn.digits[i].first, centre - 1)
                    << "digit " << i << " of the right half";
            }
        }
    }

    // The texts leave the symbol readable. Upright, and not scaled down: zxing-cpp 1.4 stops on
    // an assertion when it merges what it read at two scales.
    const auto decoded = DecodeImage(
        drawn.image, c.decodeAs, ZXing::DecodeHints().setTryRotate(false).setTryDownscale(false));
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Render, Caption, testing::ValuesIn(kCaptionCases));

} // namespace
