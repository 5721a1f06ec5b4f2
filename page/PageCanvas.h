#pragma once
// The page canvas: draws on one page in physical units (the preview's current page, or the page
// that a print run is composing). Each drawn item keeps the font, pen and brush current at its
// call.
#include "Canvas.h" // TPen, TBrush
#include "PageModel.h"
#include "PageUnits.h"

#include <string_view>

// The width of the text in the font, as a page length.
TPageValue PageTextWidth(const TFont& font, std::string_view text);

class TPageCanvas {
public:
    TPageCanvas() = default;
    explicit TPageCanvas(TPage& page) : page_(&page) {}

    // The page that drawing lands on from now on.
    void SetPage(TPage& page) { page_ = &page; }

    TFont Font{"Arial", -11, 0, 0, clWindowText};
    TPen Pen;
    TBrush Brush;

    // Text with its top-left corner at (x, y), on the brush.
    void TextOutLeft(double x, double y, std::string_view text, TPageUnit unit);
    void TextOut(int x, int y, std::string_view text, TPageUnit unit = puPixels);
    // Filled with the brush and outlined with the pen; the right and bottom edges are x2 and y2.
    void Rectangle(double x1, double y1, double x2, double y2, TPageUnit unit = puPixels);
    // The width of the text in Font, as a page length.
    TPageValue TextWidth(std::string_view text) const { return PageTextWidth(Font, text); }

    // A whole symbol as one item, in its own colours and fonts: the font, pen and brush play no
    // part.
    void DrawSymbol(TPageSymbol symbol);

private:
    TPage& Page() { return *page_; }

    TPage* page_ = nullptr;
};
