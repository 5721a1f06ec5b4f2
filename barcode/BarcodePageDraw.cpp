// Drawing a symbol's layout on the page canvas, in page pixels of 1/96 inch, as one item of the
// page: its bars and its human-readable lines.
#include "Barcode.h"

#include "PageCanvas.h"
#include "Rounding.h"
#include "SymbolLayout.h"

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

// The point of a caption that keeps its place across the symbol (see TPageCaption).
double AnchorOf(TCaptionAlignment alignment) {
    switch (alignment) {
    case TCaptionAlignment::Centre:
        return 0.5;
    case TCaptionAlignment::Right:
        return 1;
    case TCaptionAlignment::Left:
        break;
    }
    return 0;
}

} // namespace

// The page canvas's font, pen and brush are neither used nor changed: the symbol's item carries
// its own colours and font.
void TBarcodeSymbol::DrawBarcode(TPageCanvas& canvas) {
    const std::string pattern = MakeData(); // fails before anything is drawn
    // The bars and their texts make one item of the page, so that the texts follow the bars
    // where a printer's dots widen them.
    TPageSymbol symbol{FLeft, FTop, FModul, MinimumModuleMm(FTyp), {}, {}};
    DoLines(pattern, symbol);
    if (FShowText != bcoNone) DrawText(symbol);
    canvas.DrawSymbol(std::move(symbol));
}

// On the page the symbol is always drawn upright with its bounding box at (Left, Top): Angle is
// not applied here. The labels of a sheet are never turned, and turning the origin while the
// bars stay upright (the raster rule) would only move a turned symbol out of its cell.
void TBarcodeSymbol::DoLines(const std::string& pattern, TPageSymbol& symbol) {
    // As laid out: the renderer fills each from x to x + w and from 0 to h, where the raster
    // canvas's outline needs x + w - 1 and h.
    for (const TSymbolElement& e : LayOutElements(*this, pattern))
        symbol.Elements.push_back({e.x, e.w, e.h, e.Color});
}

void TBarcodeSymbol::DrawText(TPageSymbol& symbol) {
    const int w = GetWidth(); // first: MakeData may trim Text
    // The text's width in whole hundredths of a millimetre, turned into page pixels.
    const int t = RoundHalfEven(
        ConvertValue(double(PageTextWidth(FShowTextFont, FText).GetAsUnits()), puUnits, puPixels));
    // Only the bottom positions centre or right-align the code text on the page.
    for (TSymbolCaption& c : LayOutCaptions(*this, w, t, TTopCaptions::AtLeft))
        symbol.Captions.push_back(
            {TPageText{double(c.dx), double(c.dy), std::move(c.Text), FShowTextFont, CaptionBox},
             AnchorOf(c.Alignment)});
}
