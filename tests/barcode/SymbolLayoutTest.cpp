// The layout that both canvases draw: the elements of a pattern and the places of the
// human-readable lines, in the symbol's own units.
#include "SymbolLayout.h"
#include "Exceptions.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

// Found by the test framework through the types' namespace.
void PrintTo(const TSymbolElement& e, std::ostream* os) {
    *os << "{x " << e.x << ", w " << e.w << ", h " << e.h << ", colour " << std::hex << e.Color
        << std::dec << "}";
}
void PrintTo(const TSymbolCaption& c, std::ostream* os) {
    *os << "{dx " << c.dx << ", dy " << c.dy << ", \"" << c.Text << "\", alignment "
        << int(c.Alignment) << "}";
}

namespace {

constexpr TColor kBar = RGBColor(0x20, 0x30, 0x40);
constexpr TColor kSpace = RGBColor(0xC0, 0xF0, 0xC0);

// --- Elements -------------------------------------------------------------------------------

struct ElementCase {
    const char* name;
    int modul, height;
    const char* pattern;
    std::vector<TSymbolElement> elements;
};

void PrintTo(const ElementCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const ElementCase kElementCases[] = {
    // The design's example: "505", three elements of width 1, bar, space, bar, all Height high.
    {"505", 1, 50, "505",
     {{0, 1, 50, kBar}, {1, 1, 50, kSpace}, {2, 1, 50, kBar}}},
    // Short bars are (2 * Height) div 5: 50 gives 20, 9 gives 3 (not 4 rounded, not 2 as
    // (9 div 5) * 2), 2 gives 0.
    {"short bar of height 50", 1, 50, "50A", {{0, 1, 50, kBar}, {1, 1, 50, kSpace}, {2, 1, 20, kBar}}},
    {"short bar of height 9",  1, 9,  "50A", {{0, 1, 9, kBar},  {1, 1, 9, kSpace},  {2, 1, 3, kBar}}},
    {"short bar of height 2",  1, 2,  "50A", {{0, 1, 2, kBar},  {1, 1, 2, kSpace},  {2, 1, 0, kBar}}},
    // Twice the greatest height passes the int range: 2 * INT_MAX div 5, not a wrapped value.
    {"short bar of the greatest height", 1, INT_MAX, "A5",
     {{0, 1, 858993458, kBar}, {1, 1, INT_MAX, kBar}}},
    // Modul 2, Ratio 2: widths 2, 4, 6, 8 for "5"/"0"/"A", "6"/"1"/"B", "7"/"2"/"C", "8"/"3"/"D";
    // "61C3D" is 4, 4, 6, 8, 8.
    {"widths of modul 2", 2, 10, "61C3D",
     {{0, 4, 10, kBar}, {4, 4, 10, kSpace}, {8, 6, 4, kBar}, {14, 8, 10, kSpace}, {22, 8, 4, kBar}}},
};
// clang-format on

class ElementLayout : public testing::TestWithParam<ElementCase> {};

TEST_P(ElementLayout, ElementsLieSideBySideInTheSymbolsColours) {
    const ElementCase& c = GetParam();
    TBarcodeSymbol symbol;
    symbol.SetModul(c.modul);
    symbol.SetHeight(c.height);
    symbol.ColorBar = kBar;
    symbol.Color = kSpace;
    symbol.MakeModules();
    EXPECT_EQ(LayOutElements(symbol, c.pattern), c.elements);
}

INSTANTIATE_TEST_SUITE_P(Layout, ElementLayout, testing::ValuesIn(kElementCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(ElementLayout, ACharacterOutsideThePatternAlphabetIsRefused) {
    TBarcodeSymbol symbol;
    symbol.SetHeight(10);
    symbol.MakeModules();
    try {
        LayOutElements(symbol, "505x5");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "TBarcodeSymbol: internal Error");
    }
}

// --- Captions -------------------------------------------------------------------------------

// A symbol 95 wide (W) and 20 high whose code text is t wide; font height -11.
constexpr int W = 95, Height = 20;
constexpr auto L = TCaptionAlignment::Left, C = TCaptionAlignment::Centre,
               R = TCaptionAlignment::Right;

struct CaptionCase {
    const char* name;
    TBarcodeOption show;
    TShowTextPosition position;
    TTopCaptions top;
    int t;
    std::vector<TSymbolCaption> captions;
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kCode = "1234567890";
const std::string kName = "EAN13";
constexpr auto Aligned = TTopCaptions::Aligned, AtLeft = TTopCaptions::AtLeft;

// clang-format off
const CaptionCase kCaptionCases[] = {
    {"none", bcoNone, stpBottomCenter, Aligned, 60, {}},
    // Bottom positions, alike on both canvases: (95 - 60) div 2 = 17; (95 - 100) div 2 = -2.5,
    // truncated toward zero to -2; right aligned W - t. The top edge is Height + 1 below Top.
    {"bottom centre",          bcoCode, stpBottomCenter, Aligned, 60,  {{17, 21, kCode, C}}},
    {"bottom centre wider",    bcoCode, stpBottomCenter, Aligned, 100, {{-2, 21, kCode, C}}},
    {"bottom right",           bcoCode, stpBottomRight,  Aligned, 60,  {{35, 21, kCode, R}}},
    {"bottom left",            bcoCode, stpBottomLeft,   Aligned, 60,  {{0, 21, kCode, L}}},
    {"bottom centre page",     bcoCode, stpBottomCenter, AtLeft,  60,  {{17, 21, kCode, C}}},
    {"bottom right page",      bcoCode, stpBottomRight,  AtLeft,  100, {{-5, 21, kCode, R}}},
    // Top positions: on the raster canvas aligned as at the bottom, on the page at Left.
    {"top right raster",       bcoCode, stpTopRight,     Aligned, 60,  {{35, 0, kCode, R}}},
    {"top centre raster",      bcoCode, stpTopCenter,    Aligned, 60,  {{17, 0, kCode, C}}},
    {"top left raster",        bcoCode, stpTopLeft,      Aligned, 60,  {{0, 0, kCode, L}}},
    {"top right page",         bcoCode, stpTopRight,     AtLeft,  60,  {{0, 0, kCode, L}}},
    {"top centre page",        bcoCode, stpTopCenter,    AtLeft,  60,  {{0, 0, kCode, L}}},
    // The symbology's name at Left, rounded (2.5 * -11) = -28 above Top, after the code text.
    {"type",                   bcoTyp,  stpBottomCenter, Aligned, 60,  {{0, -28, kName, L}}},
    {"both",                   bcoBoth, stpBottomRight,  AtLeft,  60,
     {{35, 21, kCode, R}, {0, -28, kName, L}}},
};
// clang-format on

class CaptionLayout : public testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionLayout, LinesStandWhereThePositionAndTheCanvasSay) {
    const CaptionCase& c = GetParam();
    TBarcodeSymbol symbol;
    symbol.SetText(kCode);
    symbol.SetHeight(Height);
    symbol.SetShowText(c.show);
    symbol.SetShowTextPosition(c.position);
    symbol.ShowTextFont().Height = -11;
    EXPECT_EQ(LayOutCaptions(symbol, W, c.t, c.top), c.captions);
}

INSTANTIATE_TEST_SUITE_P(Layout, CaptionLayout, testing::ValuesIn(kCaptionCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// Below a symbol of the greatest height the code text lies beyond the int range; the layout
// keeps its place for the canvas to clamp or to hold as it can.
TEST(CaptionLayout, BelowTheGreatestHeightTheLineLiesBeyondTheIntRange) {
    TBarcodeSymbol symbol;
    symbol.SetHeight(INT_MAX);
    symbol.SetShowText(bcoCode);
    symbol.SetShowTextPosition(stpBottomLeft);
    const auto captions = LayOutCaptions(symbol, W, 0, TTopCaptions::Aligned);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].dy, INT_MAX + 1LL);
}

} // namespace
