#pragma once
// A label product as a sheet of equal cells: the paper, the margins around the grid, the cell
// (the label's pitch: cells follow each other at cell width and cell height) and the counts.
// Only rectangular labels in one grid can be; the others get the reason why not.
#include "LabelProduct.h"
#include "PaperTable.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// A paper size that the sheet may name instead of giving its own: its position in the caller's
// list and its size.
struct TPaperChoice {
    int Index = 0;
    double WidthMm = 0, HeightMm = 0;
};

// Millimetres, rounded to the micrometre.
struct TProductSheet {
    int PaperIndex = -1; // the matching choice's Index, or -1: none matches, the size is own
    double PageWidth = 0, PageHeight = 0;
    double TopMargin = 0, LeftMargin = 0, RightMargin = 0, BottomMargin = 0;
    double CellWidth = 0, CellHeight = 0;
    int Columns = 0, Rows = 0;
    // What the user should know: the labels reach past the paper, values taken as 0.
    std::vector<std::string> Warnings;
};

struct TProductMapping {
    std::optional<TProductSheet> Sheet;
    std::string Unsupported; // why there is no sheet
};

// Papers within this of a choice's size in both directions take that choice.
inline constexpr double PaperMatchToleranceMm = 0.5;

TProductMapping MapProduct(const TLabelProduct& product, const TPaperTable& papers,
                           std::span<const TPaperChoice> choices);

// The product's paper for lists: the paper id ("A4", "US-Letter"), or its own size
// ("100 x 150 mm").
std::string PaperText(const TLabelProduct& product);
