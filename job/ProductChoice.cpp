/*
 * Ties label products to the Page Size list and writes the texts shown about them. MapProductToJob
 * offers every fixed-size entry from PageSizeChoices to MapProduct. The text functions format the
 * sheet it yields, or why there is none.
 */
#include "ProductChoice.h"

#include "Convert.h"

std::vector<TPaperChoice> PageSizeChoices() {
    std::vector<TPaperChoice> choices;
    for (int i = 0; i < int(PageSizeList.size()); ++i) {
        // Custom has no size of its own to match. The index i is kept, so each choice keeps its
        // PageSizeList position.
        if (i == CustomPageSizeIndex) continue;
        const TPaperDimensions& size = PaperDimensions[PageSizeList[std::size_t(i)].Paper];
        choices.push_back({i, size.WidthMm, size.HeightMm});
    }
    return choices;
}

TProductMapping MapProductToJob(const TLabelProduct& product, const TPaperTable& papers) {
    const std::vector<TPaperChoice> choices = PageSizeChoices();
    return MapProduct(product, papers, choices);
}

std::string SheetSummary(const TProductSheet& sheet) {
    auto mm = [](double v) { return FloatToStr(v, '.'); };
    // A negative PaperIndex is Custom, so the paper's size is written out instead of a caption.
    const std::string paper =
        sheet.PaperIndex >= 0
            ? PageSizeList[std::size_t(sheet.PaperIndex)].Caption
            : "Custom " + mm(sheet.PageWidth) + " x " + mm(sheet.PageHeight) + " mm";
    std::string summary = paper + ", " + IntToStr(sheet.Columns) + " x " + IntToStr(sheet.Rows) +
                          " cells of " + mm(sheet.CellWidth) + " x " + mm(sheet.CellHeight) + " mm";
    for (const std::string& warning : sheet.Warnings)
        summary += "; " + warning;
    return summary;
}

std::string ProductLine(const TLabelProduct& product, const TProductMapping& mapping) {
    std::string line = product.Name() + ": " + PaperText(product);
    // Without a sheet there is no grid to show, and the reason goes last.
    if (mapping.Sheet)
        line += ", " + IntToStr(mapping.Sheet->Columns) + " x " + IntToStr(mapping.Sheet->Rows);
    if (!product.Description.empty()) line += ", " + product.Description;
    if (!mapping.Sheet) line += " (not supported: " + mapping.Unsupported + ")";
    return line;
}

std::string NoProductsMessage(const TProductCatalog& catalog) {
    std::string folders;
    // Folders are joined with ", "; with no folder at all the text reads "(no folder)".
    for (const auto& folder : catalog.Folders())
        folders += (folders.empty() ? "" : ", ") + folder.string();
    return "No label products in " + (folders.empty() ? std::string("(no folder)") : folders) +
           "; install the package glabels-data or name a folder in " + ProductsDirVariable + ".";
}
