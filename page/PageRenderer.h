#pragma once
// Plays a recorded page onto a QPainter whose device units are dots of the given resolution:
// the screen preview, PNG and SVG pictures, PDF files and printers all go through here.
#include "PageModel.h"
#include "PageOffset.h"

class QPainter;

struct TRenderOptions {
    double Dpi = 96;             // dots per inch of the painter's device units
    bool SnapToDots = false;     // place every symbol element on whole dots (see RenderPage)
    bool PaintBackground = true; // white paper under the page
    // Texts handed to the device as text rather than as laid-out glyphs. An SVG writes glyphs as
    // outlines, some 18 kB for a line of 20 characters, and names no font; as text it names the
    // font and stays small.
    bool TextsAsText = false;
    // The whole page drawn shifted by this offset, rounded to whole dots so that symbols stay on
    // the dot grid; the paper itself does not move. Only a printer's job has one.
    TPageOffset Offset{};
};

// 1 page pixel is 1/96 inch whatever the device; fonts given in pixels are pixels of 96 to the
// inch. With SnapToDots every element of a symbol is a whole number of dots: a page pixel of the
// symbol is SymbolDotsPerPixel dots and the symbol starts on a dot boundary at its placed
// position.
// A module of 1/96 inch is 2.11 dots at 203 dpi and 3.125 at 300 dpi; drawn as exact rectangles
// and rasterised by the printer, elements of equal width come out 2 and 3 dots wide and the
// symbols stop scanning. Without a known resolution (a plain PDF) bars stay exact vectors.
void RenderPage(const TPage& page, QPainter& painter, const TRenderOptions& options);

// How every PDF document is made: for a dot grid of dpi dots to the inch, its symbols snapped to
// the dots; for dpi 0 (no grid known or asked for), with exact vectors at exactDpi, on which the
// symbols' whole page pixels stay whole and a printer places them on its own dots. A print run
// into a PDF file writes page pixels (short numbers, a smaller and faster file); a printer's
// spool and an exported page take a fine resolution.
inline constexpr int PagePixelDpi = 96;
inline constexpr int FineDpi = 1200;
TRenderOptions PdfRenderOptions(int dpi, int exactDpi = FineDpi);

// The dots that a page pixel of the symbol covers on a grid of dpi dots per inch: the nearest
// whole number, max(1, round(dpi / 96)), or more where that would make the symbol's module
// narrower than its MinModuleMm (an EAN-13 module of 1/96 inch: 3 dots at 203 dpi, 4 at 300, 7
// at 600, instead of 2, 3 and 6).
int SymbolDotsPerPixel(double dpi, const TPageSymbol& symbol);
