#pragma once
// What a page holds: the drawing calls made on it, recorded in page pixels (1/96 inch), so that
// one renderer can play the page onto any device. Symbols are kept as one item with their
// elements, so that a renderer that knows the device's dot grid can place every element on it.
#include "Color.h"
#include "Font.h"

#include <string>
#include <variant>
#include <vector>

struct TPageRect {
    // Filled with the brush and outlined with a one-pixel pen, from (x1, y1) to (x2, y2).
    double x1, y1, x2, y2; // page pixels
    TColor Pen, Brush;
};

struct TPageText {
    double x, y;      // the top-left corner of the text, page pixels
    std::string Text; // Windows-1252
    TFont Font;       // its height in pixels of 96 to the inch
    TColor Brush;     // the opaque box behind the text
    bool Opaque = true;
};

// One symbol: elements side by side from its origin, each a whole number of page pixels wide.
struct TPageSymbolElement {
    int x, w, h; // offset from the origin, width and height, page pixels
    TColor Color;
};
// A text that belongs to a symbol (its human-readable line, its name). A renderer that widens or
// narrows the symbol on a dot grid moves the text with it, so that the text keeps its place on
// the drawn symbol.
struct TPageCaption {
    TPageText Text; // x and y from the symbol's origin, page pixels
    // The point of the text that keeps its place across the symbol, as a fraction of the text's
    // width: 0 its left edge, 0.5 its centre, 1 its right edge.
    double Anchor = 0;
};
struct TPageSymbol {
    int Left, Top; // the origin, page pixels
    // On a dot grid a module must not print narrower than MinModuleMm (0: no minimum), a module
    // being ModulePixels page pixels wide. Some symbologies are specified only down to a
    // minimum width, which the nearest whole number of dots may undercut.
    int ModulePixels = 1;
    double MinModuleMm = 0;
    std::vector<TPageSymbolElement> Elements;
    std::vector<TPageCaption> Captions; // drawn over the elements, in their order
};

using TPageItem = std::variant<TPageRect, TPageText, TPageSymbol>;

struct TPage {
    double WidthMm = 210, HeightMm = 297;
    std::vector<TPageItem> Items;
};
