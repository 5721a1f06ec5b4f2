#pragma once
// A symbol laid out once, upright and in its own units (the pixels of the canvas that draws it),
// for each canvas to draw: the bars and spaces of its pattern and the boxes of its human-readable
// lines. The raster canvas turns the bars by Angle; the page keeps them upright and leaves their
// placing on a printer's dots to its renderer.
#include "Barcode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One bar or space. The elements lie side by side from the symbol's left edge and hang from its
// top edge; which pixels an element covers is the canvas's rule.
struct TSymbolElement {
    int x, w, h; // offset from the left edge, width and height
    TColor Color;
    friend bool operator==(const TSymbolElement&, const TSymbolElement&) = default;
};

// The point of a line's box that lines up with the same point of the bars.
enum class TCaptionAlignment : std::uint8_t { Left, Centre, Right };

// One human-readable line, drawn in ShowTextFont, in its colour, on an opaque CaptionBox box.
struct TSymbolCaption {
    // The box's top-left corner from (Left, Top). In 64 bits: below a symbol of the greatest
    // height the line lies beyond the int range.
    long long dx, dy;
    std::string Text; // Windows-1252
    TCaptionAlignment Alignment;
    friend bool operator==(const TSymbolCaption&, const TSymbolCaption&) = default;
};

// The box behind every caption is white, whatever the symbol's Color.
inline constexpr TColor CaptionBox = clWhite;

// Where a canvas puts the code text of the top positions: aligned as at the bottom (the raster
// canvas), or at the symbol's left edge (the page).
enum class TTopCaptions : std::uint8_t { Aligned, AtLeft };

// The elements of pattern in the symbol's colours and element widths: short bars are two fifths
// of Height high (truncated), the others Height. Raises "%s: internal Error" for a character
// outside the pattern alphabet, before anything is laid out.
std::vector<TSymbolElement> LayOutElements(const TBarcodeSymbol& symbol, std::string_view pattern);

// The lines that ShowText asks for, in drawing order: the code text, then the symbology's name.
// width is the symbol's (GetWidth) and codeTextWidth that of its Text in ShowTextFont, both as
// the canvas measures them.
std::vector<TSymbolCaption> LayOutCaptions(const TBarcodeSymbol& symbol, int width,
                                           int codeTextWidth, TTopCaptions top);
