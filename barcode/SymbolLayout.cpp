/*
 * Lays out a symbol upright and in its own units, touching no canvas. LayOutElements asks the
 * symbol for each pattern character's width and line type and places the elements left to right.
 * LayOutCaptions builds the code-text line and the type-name line from ShowText and its position.
 */
#include "SymbolLayout.h"

#include "Rounding.h"

std::vector<TSymbolElement> LayOutElements(const TBarcodeSymbol& symbol, std::string_view pattern) {
    const int height = symbol.GetHeight();
    // In 64 bits: twice the greatest height passes the int range.
    const int shortHeight = int(2LL * height / 5);
    std::vector<TSymbolElement> elements;
    elements.reserve(pattern.size());
    int x = 0;
    for (const char c : pattern) {
        int w = 0;
        TBarLineType lineType = white;
        symbol.OneBarProps(c, w, lineType);
        elements.push_back({x, w, lineType == black_half ? shortHeight : height,
                            lineType == white ? symbol.Color : symbol.ColorBar});
        // Each element starts where the one before ended: widths 2 and 1 start at 0 and 2, and x
        // ends at 3.
        x += w;
    }
    return elements;
}

namespace {

TCaptionAlignment AlignmentOf(TShowTextPosition position, TTopCaptions top) {
    switch (position) {
    case stpBottomRight:
        return TCaptionAlignment::Right;
    case stpBottomCenter:
        return TCaptionAlignment::Centre;
    case stpTopRight:
        // With AtLeft, every top position falls through to Left.
        return top == TTopCaptions::Aligned ? TCaptionAlignment::Right : TCaptionAlignment::Left;
    case stpTopCenter:
        return top == TTopCaptions::Aligned ? TCaptionAlignment::Centre : TCaptionAlignment::Left;
    case stpTopLeft:
    case stpBottomLeft:
        break;
    }
    return TCaptionAlignment::Left;
}

bool AtTop(TShowTextPosition position) {
    return position == stpTopLeft || position == stpTopRight || position == stpTopCenter;
}

} // namespace

std::vector<TSymbolCaption> LayOutCaptions(const TBarcodeSymbol& symbol, int width,
                                           int codeTextWidth, TTopCaptions top) {
    std::vector<TSymbolCaption> captions;
    const TBarcodeOption show = symbol.GetShowText();
    if (show == bcoCode || show == bcoBoth) {
        const TShowTextPosition position = symbol.GetShowTextPosition();
        const TCaptionAlignment alignment = AlignmentOf(position, top);
        // Negative when the text is wider than the symbol, which puts the box left of the bars.
        // Width 100 and text 40 give a Right dx of 60 and a Centre dx of 30.
        const long long room = 0LL + width - codeTextWidth;
        const long long dx = alignment == TCaptionAlignment::Right    ? room
                             : alignment == TCaptionAlignment::Centre ? room / 2 // toward zero
                                                                      : 0;
        // A bottom line starts one pixel below the bars: Height 50 gives dy 51.
        const long long dy = AtTop(position) ? 0 : 0LL + symbol.GetHeight() + 1;
        captions.push_back({dx, dy, symbol.GetText(), alignment});
    }
    // A negative font height puts the type's name above the symbol (28 pixels for -11).
    if (show == bcoTyp || show == bcoBoth)
        captions.push_back({0, RoundHalfEven(2.5 * symbol.ShowTextFont().Height),
                            symbol.GetTypText(), TCaptionAlignment::Left});
    return captions;
}
