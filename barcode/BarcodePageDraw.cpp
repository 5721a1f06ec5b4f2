// Drawing a symbol on the page canvas, in page pixels of 1/96 inch, with its code text.
#include "Barcode.h"

#include "CanvasStateGuard.h"
#include "PageCanvas.h"
#include "Rounding.h"

#include <cmath>

namespace {

// The narrowest module that a symbol may print with, mm; 0 for no minimum. The retail family
// (EAN-13, EAN-8, UPC-A, UPC-E and the 2- and 5-digit add-ons printed beside them) is read by
// point-of-sale scanners, which GS1 specifies only down to 80 % of the nominal 0.330 mm. Placed
// on a printer's dots at the nearest whole number, a module of 1/96 inch comes out 0.250 mm at
// 203 dpi and 0.254 mm at 300 and 600 dpi, below it.
double MinimumModuleMm(TBarcodeType typ) {
    switch (typ) {
    case bcCodeEAN8:
    case bcCodeEAN13:
    case bcCodeUPC_A:
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
    case bcCodeUPC_Supp2:
    case bcCodeUPC_Supp5:
        return 0.264;
    default:
        return 0;
    }
}

} // namespace

void TBarcodeSymbol::DrawBarcode(TPageCanvas& canvas) {
    const std::string pattern = MakeData(); // fails before anything is drawn
    const CanvasStateGuard guard(canvas);
    // The bars and their texts make one symbol on the page, so that the texts follow the bars
    // where a printer's dots widen them.
    canvas.BeginSymbol(FLeft, FTop, MinimumModuleMm(FTyp), FModul);
    try {
        DoLines(pattern, canvas);
        if (FShowText != bcoNone) DrawText(canvas);
    } catch (...) {
        canvas.EndSymbol(); // what follows on the page is not part of it
        throw;
    }
    canvas.EndSymbol();
}

// On the page the symbol is always drawn upright with its bounding box at (Left, Top): Angle is
// not applied here. The labels of a sheet are never turned, and turning the origin while the
// bars stay upright (the raster rule) would only move a turned symbol out of its cell.
void TBarcodeSymbol::DoLines(const std::string& pattern, TPageCanvas& canvas) {
    canvas.Pen.Width = 1;
    int x = 0;
    for (const char c : pattern) {
        int w = 0;
        TBarLineType lineType = white;
        OneBarProps(c, w, lineType);
        const TColor colour = lineType == white ? Color : ColorBar;
        canvas.Pen.Color = colour;
        canvas.Brush.Color = colour;
        const int h = lineType == black_half ? int(2LL * FHeight / 5) : FHeight;
        // The right edge is x + w: the page's rectangles leave out their right and bottom edges.
        // Added as doubles, which hold every sum of two ints exactly.
        const double left = double(FLeft) + x, top = FTop;
        canvas.Rectangle(left, top, left + w, top + h, puPixels);
        x += w;
    }
}

void TBarcodeSymbol::DrawText(TPageCanvas& canvas) {
    canvas.Font.Assign(FShowTextFont);
    canvas.Pen.Color = canvas.Font.Color;
    canvas.Brush.Color = clWhite;

    const int w = GetWidth();
    // The text's width in whole hundredths of a millimetre, turned into page pixels.
    const int t = RoundHalfEven(
        ConvertValue(double(canvas.TextWidth(FText).GetAsUnits()), puUnits, puPixels));
    // Only the bottom positions centre or right-align the code text on the page.
    int left = FLeft;
    if (FShowTextPosition == stpBottomCenter) left = ClampToInt(FLeft + (0LL + w - t) / 2);
    if (FShowTextPosition == stpBottomRight) left = ClampToInt(0LL + FLeft + w - t);
    const bool atTop = FShowTextPosition == stpTopLeft || FShowTextPosition == stpTopRight ||
                       FShowTextPosition == stpTopCenter;
    const int top = atTop ? FTop : ClampToInt(0LL + FTop + FHeight + 1);

    // The point of each text that keeps its place where the bars come out wider or narrower.
    const double anchor = FShowTextPosition == stpBottomCenter  ? 0.5
                          : FShowTextPosition == stpBottomRight ? 1
                                                                : 0;

    if (FShowText == bcoCode || FShowText == bcoBoth)
        canvas.TextOut(left, top, FText, puPixels, anchor);
    if (FShowText == bcoTyp || FShowText == bcoBoth)
        canvas.TextOut(FLeft, ClampToInt(0LL + FTop + RoundHalfEven(2.5 * canvas.Font.Height)),
                       GetTypText(), puPixels, 0);
}
