#pragma once
// A label product chosen by name becomes the job's sheet: the Page Size entry whose paper it
// is printed on (Custom with the paper's size when none is), the margins, the cells, columns and
// rows. The window's wizard and the command line both fill their boxes through this one rule.
#include "FormatList.h"
#include "JobControls.h"
#include "ProductCatalog.h"
#include "ProductSheet.h"

#include <string>
#include <vector>

// The Page Size entries that a product's paper may match: all but Custom, with their sizes.
std::vector<TPaperChoice> PageSizeChoices();

// The product's sheet on the Page Size list, or why it cannot be.
TProductMapping MapProductToJob(const TLabelProduct& product, const TPaperTable& papers);

// One line about the sheet for the person who chose it: "A4, 3 x 7 cells of 66.04 x 38.1 mm".
std::string SheetSummary(const TProductSheet& sheet);

// A product's line in a list: "Avery L7160: A4, 3 x 7, Mailing labels", or with
// "not supported: round labels".
std::string ProductLine(const TLabelProduct& product, const TProductMapping& mapping);

// Where products were looked for, when none were found: "No label products in A, B; install
// the package glabels-data or name a folder in QUBRIN_PRODUCTS_DIR."
std::string NoProductsMessage(const TProductCatalog& catalog);

// Fills the boxes of the main window's controls or of the wizard (both name them alike): selects
// the entry and runs the front end's Page Size handler, gives Custom the paper's size, then the
// margins, cells, columns and rows.
template <class Boxes, class PageSizeHandler>
void FillSheetBoxes(Boxes& boxes, const TProductSheet& sheet, char separator,
                    PageSizeHandler pageSizeChange) {
    const bool custom = sheet.PaperIndex < 0;
    boxes.pageSize.SetItemIndex(custom ? CustomPageSizeIndex : sheet.PaperIndex);
    pageSizeChange();
    auto text = [separator](double mm) { return FloatToStr(mm, separator); };
    if (custom) {
        boxes.pageHeight.Text = text(sheet.PageHeight);
        boxes.pageWidth.Text = text(sheet.PageWidth);
    }
    boxes.topMargin.Text = text(sheet.TopMargin);
    boxes.leftMargin.Text = text(sheet.LeftMargin);
    boxes.rightMargin.Text = text(sheet.RightMargin);
    boxes.bottomMargin.Text = text(sheet.BottomMargin);
    boxes.cellHeight.Text = text(sheet.CellHeight);
    boxes.cellWidth.Text = text(sheet.CellWidth);
    boxes.col.Text = IntToStr(sheet.Columns);
    boxes.row.Text = IntToStr(sheet.Rows);
}
