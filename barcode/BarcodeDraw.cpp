// Drawing a symbol's layout on the toolkit's raster canvas: the bars turned by Angle, the
// human-readable lines upright.
#include "Barcode.h"

#include "Canvas.h"
#include "CanvasStateGuard.h"
#include "SymbolLayout.h"

#include <array>

void TBarcodeSymbol::DrawBarcode(TCanvas& canvas) {
    const std::string pattern = MakeData(); // fails before anything is drawn
    const CanvasStateGuard guard(canvas);
    DoLines(pattern, canvas);
    if (FShowText != bcoNone) DrawText(canvas);
}

void TBarcodeSymbol::DoLines(const std::string& pattern, TCanvas& canvas) {
    const double a = AngleRadians();
    const TPoint origin = RotatedOrigin({FLeft, FTop}, {GetWidth(), FHeight}, a);
    canvas.Pen.Width = 1;
    for (const TSymbolElement& e : LayOutElements(*this, pattern)) {
        canvas.Pen.Color = e.Color;
        canvas.Brush.Color = e.Color;
        // The right edge is x + w - 1: the one-pixel outline already covers the corner pixels.
        const int right = e.x + e.w - 1;
        std::array<TPoint, 4> corners = {{{e.x, 0}, {e.x, e.h}, {right, e.h}, {right, 0}}};
        for (TPoint& p : corners)
            p = TranslatePoint(RotatePoint(p, a), origin);
        canvas.Polygon(corners);
    }
}

void TBarcodeSymbol::DrawText(TCanvas& canvas) {
    canvas.Font.Assign(FShowTextFont);
    canvas.Pen.Color = canvas.Font.Color;
    canvas.Brush.Color = CaptionBox;
    const int w = GetWidth(); // first: MakeData may trim Text
    const int t = canvas.TextWidth(FText);
    for (const TSymbolCaption& c : LayOutCaptions(*this, w, t, TTopCaptions::Aligned))
        canvas.TextOut(ClampToInt(FLeft + c.dx), ClampToInt(FTop + c.dy), c.Text);
}
