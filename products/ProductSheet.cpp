/*
 * Turns a label product into a sheet of equal cells for the caller's paper list, or into the first
 * reason it cannot. MapProduct checks the product step by step and takes the paper size from the
 * template or the paper table. It prefers a listed paper within the tolerance, then derives cells
 * and margins in millimetres and warns where labels pass an edge. PaperText gives the short paper
 * name for lists.
 */
#include "ProductSheet.h"

#include "Length.h"

#include <cmath>
#include <cstdio>

namespace {

double Micrometres(double mm) {
    // Rounding a tiny negative to 0.001 mm can give -0, which would print as "-0"; the comparison
    // turns it into 0.
    const double rounded = std::round(mm * 1000) / 1000;
    return rounded == 0 ? 0 : rounded; // no "-0"
}

std::string Mm(double mm) {
    char text[32];
    // Four significant digits: 101.6 stays "101.6", and 297 gives "297".
    std::snprintf(text, sizeof text, "%.4g", mm);
    return text;
}

std::string Decimal(double mm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", mm);
    return text;
}

bool OwnPaper(const std::string& id) {
    return id == "Other" || id == "other" || id == "roll";
}

// How far the labels themselves (not the gap after the last one) reach past an edge.
void WarnPastEdge(double overshootMm, const char* edge, std::vector<std::string>& warnings) {
    // Overshoots up to 0.1 mm are not reported.
    if (overshootMm > 0.1)
        warnings.push_back(std::string("the labels reach ") + Decimal(overshootMm) +
                           " mm past the paper's " + edge + " edge");
}

} // namespace

std::string PaperText(const TLabelProduct& product) {
    if (!OwnPaper(product.PaperId)) return product.PaperId;
    return Mm(product.PaperWidthPt * MmPerPoint) + " x " + Mm(product.PaperHeightPt * MmPerPoint) +
           " mm";
}

TProductMapping MapProduct(const TLabelProduct& product, const TPaperTable& papers,
                           std::span<const TPaperChoice> choices) {
    TProductMapping result;
    // Returns the result with no Sheet and only the reason set. The checks below run in order, and
    // the first one that fails names the reason.
    auto unsupported = [&](std::string why) {
        result.Unsupported = std::move(why);
        return result;
    };
    // A Problem from reading, such as a failed count, stops the product here, so a zero count
    // never reaches the arithmetic below.
    if (!product.Problem.empty()) return unsupported(product.Problem);
    if (product.LabelElements == 0) return unsupported("the template describes no label");
    if (product.LabelElements > 1) return unsupported("labels of several kinds on one sheet");
    if (product.Shape != TLabelShape::Rectangle)
        return unsupported(std::string(ShapeName(product.Shape)) + " labels");
    if (product.Layouts.empty()) return unsupported("the template gives no layout");
    if (product.Layouts.size() > 1)
        return unsupported(std::to_string(product.Layouts.size()) + " grids on one sheet");
    if (product.LabelWidthPt <= 0 || product.LabelHeightPt <= 0)
        return unsupported("the label has no width or height");

    double paperWidth = 0, paperHeight = 0; // mm
    if (OwnPaper(product.PaperId)) {
        if (product.PaperId == "roll") return unsupported("labels on a roll");
        paperWidth = product.PaperWidthPt * MmPerPoint;
        paperHeight = product.PaperHeightPt * MmPerPoint;
    } else if (const TProductPaper* paper = papers.Find(product.PaperId)) {
        paperWidth = paper->WidthMm;
        paperHeight = paper->HeightMm;
    } else {
        return unsupported("paper size '" + product.PaperId + "' is not in paper-sizes.xml");
    }
    if (paperWidth <= 0 || paperHeight <= 0) return unsupported("the paper has no size");

    const TLabelLayout& layout = product.Layouts.front();
    if ((layout.Nx > 1 && layout.Dx <= 0) || (layout.Ny > 1 && layout.Dy <= 0))
        return unsupported("several labels in a row or column without a distance between them");

    TProductSheet sheet;
    sheet.Warnings = product.Warnings;
    // The first choice within the tolerance in both width and height wins. Sizes are compared
    // unrotated, so a landscape paper does not match a portrait entry.
    for (const TPaperChoice& choice : choices)
        if (std::abs(choice.WidthMm - paperWidth) <= PaperMatchToleranceMm &&
            std::abs(choice.HeightMm - paperHeight) <= PaperMatchToleranceMm) {
            sheet.PaperIndex = choice.Index;
            // The entry's own size: it is what the sheet will have.
            paperWidth = choice.WidthMm;
            paperHeight = choice.HeightMm;
            break;
        }
    const double labelWidth = product.LabelWidthPt * MmPerPoint;
    const double labelHeight = product.LabelHeightPt * MmPerPoint;
    const double left = layout.X0 * MmPerPoint, top = layout.Y0 * MmPerPoint;
    // A single column or row takes the label's size; otherwise the cell is the pitch, and the
    // right and bottom margins are what the cells leave of the paper, so that paper less margins
    // divided by the counts gives the pitch again (negative where the last gap reaches past the
    // paper's edge).
    const double cellWidth = layout.Nx > 1 ? layout.Dx * MmPerPoint : labelWidth;
    const double cellHeight = layout.Ny > 1 ? layout.Dy * MmPerPoint : labelHeight;
    sheet.PageWidth = Micrometres(paperWidth);
    sheet.PageHeight = Micrometres(paperHeight);
    sheet.LeftMargin = Micrometres(left);
    sheet.TopMargin = Micrometres(top);
    sheet.CellWidth = Micrometres(cellWidth);
    sheet.CellHeight = Micrometres(cellHeight);
    // Example: a 210 mm paper with a 10 mm left margin and three columns at a 64 mm pitch gives a
    // right margin of 210 − 10 − 192 = 8 mm, and (210 − 10 − 8) / 3 = 64 again.
    sheet.RightMargin = Micrometres(paperWidth - left - layout.Nx * cellWidth);
    sheet.BottomMargin = Micrometres(paperHeight - top - layout.Ny * cellHeight);
    sheet.Columns = layout.Nx;
    sheet.Rows = layout.Ny;

    // A negative offset puts the first label past the left or top edge by that much.
    if (left < 0) WarnPastEdge(-left, "left", sheet.Warnings);
    if (top < 0) WarnPastEdge(-top, "top", sheet.Warnings);
    // This uses the right edge of the last label, not of its cell. With left 10, pitch 64 and
    // label 63.5, the label ends at 10 + 128 + 63.5 = 201.5 mm, inside a 210 mm paper, so there is
    // no warning.
    WarnPastEdge(left + (layout.Nx - 1) * cellWidth + labelWidth - paperWidth, "right",
                 sheet.Warnings);
    WarnPastEdge(top + (layout.Ny - 1) * cellHeight + labelHeight - paperHeight, "bottom",
                 sheet.Warnings);
    result.Sheet = std::move(sheet);
    return result;
}
