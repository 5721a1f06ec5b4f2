#pragma once
// The page canvas: draws on one page in physical units (the preview's current page, or the page
// that a print run is composing). Each drawn item keeps the font, pen and brush current at its
// call.
#include "Canvas.h" // TPen, TBrush
#include "PageModel.h"
#include "PageUnits.h"

#include <optional>
#include <string_view>

class TPageCanvas {
public:
    TPageCanvas() = default;
    explicit TPageCanvas(TPage& page) : page_(&page) {}

    // The page that drawing lands on from now on.
    void SetPage(TPage& page) { page_ = &page; }

    TFont Font{"Arial", -11, 0, 0, clWindowText};
    TPen Pen;
    TBrush Brush;

    // Text with its top-left corner at (x, y), on the brush. Inside an open symbol the text is
    // one of its captions, and anchor the point of the text that keeps its place across the
    // symbol when a renderer widens it (see TPageCaption); elsewhere anchor has no effect.
    void TextOutLeft(double x, double y, std::string_view text, TPageUnit unit, double anchor = 0);
    void TextOut(int x, int y, std::string_view text, TPageUnit unit = puPixels, double anchor = 0);
    // Filled with the brush and outlined with the pen; the right and bottom edges are x2 and y2.
    void Rectangle(double x1, double y1, double x2, double y2, TPageUnit unit = puPixels);
    // The width of the text in the font, as a page length.
    TPageValue TextWidth(std::string_view text) const;

    // Rectangles drawn in page pixels between these two calls are the elements of one symbol
    // whose origin is (left, top), and texts its captions; see TPageSymbol for the minimum
    // module.
    void BeginSymbol(int left, int top, double minModuleMm = 0, int modulePixels = 1);
    void EndSymbol();

private:
    TPage& Page() { return *page_; }

    TPage* page_ = nullptr;
    std::optional<TPageSymbol> symbol_;
};
