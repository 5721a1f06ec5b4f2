// One layout, two canvases: a symbol drawn upright on the raster canvas and on the page (played
// at 96 dpi as exact vectors) covers the same columns in the same colours; and the page canvas
// draws the same way before and after a symbol.
#include "Barcode.h"
#include "Canvas.h"
#include "PagePreview.h"
#include "PageRenderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <variant>

namespace {

constexpr TColor kBar = RGBColor(0x20, 0x30, 0x40);
constexpr TColor kSpace = RGBColor(0xC0, 0xF0, 0xC0);
constexpr TColor kGrey = RGBColor(0x99, 0x99, 0x99);

struct SymbolCase {
    TBarcodeType typ;
    const char* text;
    int modul;
};

void PrintTo(const SymbolCase& c, std::ostream* os) {
    *os << SymbologyInfo[c.typ].ValueName << " \"" << c.text << "\" modul " << c.modul;
}

const SymbolCase kSymbolCases[] = {
    {bcCode128B, "VORDA-0001", 1},         {bcCodeEAN13, "5901234123457", 1},
    {bcCodePostNet, "12345", 1}, // short bars
    {bcCode_2_5_interleaved, "123456", 2}, {bcCode39, "ABC-12", 3},
};

class TwoCanvases : public testing::TestWithParam<SymbolCase> {};

TEST_P(TwoCanvases, DrawTheSameColumnsInTheSameColours) {
    const SymbolCase& c = GetParam();
    constexpr int left = 20, top = 10, height = 40;
    TBarcodeSymbol symbol;
    symbol.SetTyp(c.typ);
    symbol.SetText(c.text);
    symbol.SetModul(c.modul);
    symbol.SetHeight(height);
    symbol.SetLeft(left);
    symbol.SetTop(top);
    symbol.ColorBar = kBar;
    symbol.Color = kSpace;
    const int width = symbol.GetWidth();

    TCanvas raster(width + 2 * left, height + 2 * top);
    symbol.DrawBarcode(raster);
    TPagePreview preview;
    symbol.DrawBarcode(preview.Canvas());
    QImage page(raster.Width(), raster.Height(), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        RenderPage(preview.CurrentPage(), painter, TRenderOptions{.Dpi = 96});
    }

    // The top row crosses every element; the last row of the full bars lies below the short
    // ones on both canvases (the raster canvas covers one row more, the page's rectangles leave
    // out their bottom edge).
    for (const int y : {top, top + height - 1}) {
        int differ = 0;
        for (int x = 0; x < raster.Width(); ++x) {
            const QRgb p = page.pixel(x, y);
            const TColor onPage = RGBColor(qRed(p), qGreen(p), qBlue(p));
            if (raster.Pixels(x, y) != onPage && ++differ <= 4)
                ADD_FAILURE() << "column " << x << ", row " << y << ": raster " << std::hex
                              << raster.Pixels(x, y) << ", page " << onPage;
        }
        EXPECT_EQ(differ, 0) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Render, TwoCanvases, testing::ValuesIn(kSymbolCases));

// A symbol is one item of the page in its own colours and font; the canvas's tools stay as they
// were and draw what follows as before, also after a symbol that cannot be encoded.
TEST(TwoCanvases, PageCanvasDrawsAsBeforeAroundASymbol) {
    TPagePreview preview;
    TPageCanvas& canvas = preview.Canvas();
    canvas.Pen.Color = kGrey;
    canvas.Brush.Color = kSpace;
    canvas.Font = TFont("Liberation Mono", -10, 0, DEFAULT_CHARSET, clRed);
    const TPageCanvas before = canvas;

    TBarcodeSymbol symbol;
    symbol.SetTyp(bcCodeEAN13);
    symbol.SetHeight(20);
    symbol.SetShowText(bcoBoth);
    symbol.SetText("12A4");
    EXPECT_THROW(symbol.DrawBarcode(canvas), std::exception); // "Barcode must be numeric"
    EXPECT_TRUE(preview.CurrentPage().Items.empty());
    symbol.SetText("5901234123457");
    symbol.DrawBarcode(canvas);
    canvas.Rectangle(1, 2, 3, 4);
    canvas.TextOut(5, 6, "after");

    EXPECT_EQ(canvas.Font, before.Font);
    EXPECT_EQ(canvas.Pen, before.Pen);
    EXPECT_EQ(canvas.Brush, before.Brush);
    const auto& items = preview.CurrentPage().Items;
    ASSERT_EQ(items.size(), 3u);
    const auto& drawn = std::get<TPageSymbol>(items[0]);
    ASSERT_EQ(drawn.Captions.size(), 2u);
    EXPECT_EQ(drawn.Captions[0].Text.Text, "5901234123457");
    EXPECT_EQ(drawn.Captions[0].Text.Font, symbol.ShowTextFont());
    EXPECT_EQ(drawn.Captions[0].Text.Brush, clWhite);
    EXPECT_EQ(drawn.Captions[1].Text.Text, "EAN13");
    const auto& rect = std::get<TPageRect>(items[1]);
    EXPECT_EQ(rect.x1, 1);
    EXPECT_EQ(rect.y2, 4);
    EXPECT_EQ(rect.Pen, kGrey);
    EXPECT_EQ(rect.Brush, kSpace);
    const auto& text = std::get<TPageText>(items[2]);
    EXPECT_EQ(text.Text, "after");
    EXPECT_EQ(text.Font, before.Font);
}

} // namespace
