// The odd cases of real label-product files, each in a small fixture: an empty x0, a corner
// radius without a number, bare points, copies (also of a missing template), a grid past the
// page, a paper of the product's own, a namespace, a user's .template file, shapes and grids
// that are no sheet of equal cells, and a file that is not well-formed.
#include "ProductCatalog.h"
#include "ProductSheet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The sizes a sheet may name in these tests: A4 and Letter as the caller's list positions 1, 6.
const TPaperChoice Choices[] = {{1, 210, 297}, {6, 215.9, 279.4}};

const TProductCatalog& Fixtures() {
    static const TProductCatalog catalog = TProductCatalog::Load({QUBRIN_PRODUCT_FIXTURES});
    return catalog;
}

const TLabelProduct& Product(const std::string& name) {
    const auto lookup = Fixtures().Find(name);
    if (!lookup.Product) throw std::runtime_error("no fixture product " + name);
    return *lookup.Product;
}

TProductMapping Map(const std::string& name) {
    return MapProduct(Product(name), Fixtures().Papers(), Choices);
}

struct SheetCase {
    const char* product;
    int paperIndex;
    double pageWidth, pageHeight, top, left, right, bottom, cellWidth, cellHeight;
    int columns, rows;
    std::vector<std::string> warnings;
    const char* description;
};

TEST(Fixtures, OddButUsableTemplatesMapOntoSheets) {
    const SheetCase cases[] = {
        // x0="": taken as 0; y0 0.5 mm, 3 x 70 mm fill the width, 8 x 37 mm leave 0.5 mm.
        {"Test EMPTY-X0",
         1,
         210,
         297,
         0.5,
         0,
         0,
         0.5,
         70,
         37,
         3,
         8,
         {"x0 is empty; taken as 0"},
         "Empty x0"},
        // round="in" is no length but the radius does not matter; x0 "0in", y0 1 in, pitch
        // 2.125 x 4.5 in on Letter: right 8.5 - 4 x 2.125 = 0, bottom 11 - 1 - 2 x 4.5 = 1 in.
        {"Test ROUND-IN", 6, 215.9, 279.4, 25.4, 0, 0, 25.4, 53.975, 114.3, 4, 2, {}, "Round in"},
        // Bare points: x0 36 pt = 12.7 mm, y0 72 pt = 25.4, pitch 216 x 108 pt = 76.2 x 38.1;
        // right 210 - 12.7 - 2 x 76.2 = 44.9, bottom 297 - 25.4 - 5 x 38.1 = 81.1.
        {"Test BARE", 1, 210, 297, 25.4, 12.7, 44.9, 81.1, 76.2, 38.1, 2, 5, {}, "Bare points"},
        // A copy of BARE, and a copy of that copy, with its own description (brand "test").
        {"Test ALIAS", 1, 210, 297, 25.4, 12.7, 44.9, 81.1, 76.2, 38.1, 2, 5, {}, "Bare points"},
        {"test ALIAS-OF-ALIAS",
         1,
         210,
         297,
         25.4,
         12.7,
         44.9,
         81.1,
         76.2,
         38.1,
         2,
         5,
         {},
         "Own description"},
        // 10 + 2 x 72 + 72 = 226 mm on a 210 mm sheet: 16 mm past its right edge.
        {"Test PAST",
         1,
         210,
         297,
         10,
         10,
         -16,
         8,
         72,
         31,
         3,
         9,
         {"the labels reach 16.00 mm past the paper's right edge"},
         "Grid past the page"},
        // Its own 10 x 15 cm paper (Custom); one column takes the label's width, 20 pc =
        // 240 pt = 84.667 mm; right 100 - 5 - 84.667, bottom 150 - 10 - 3 x 45.
        {"Test OWN-PAPER", -1, 100, 150, 10, 5, 10.333, 5, 84.667, 45, 1, 3, {}, "Own paper"},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.product);
        const TProductMapping mapping = Map(c.product);
        ASSERT_TRUE(mapping.Sheet) << mapping.Unsupported;
        const TProductSheet& s = *mapping.Sheet;
        EXPECT_EQ(s.PaperIndex, c.paperIndex);
        const std::pair<double, double> values[] = {
            {s.PageWidth, c.pageWidth}, {s.PageHeight, c.pageHeight}, {s.TopMargin, c.top},
            {s.LeftMargin, c.left},     {s.RightMargin, c.right},     {s.BottomMargin, c.bottom},
            {s.CellWidth, c.cellWidth}, {s.CellHeight, c.cellHeight}};
        for (const auto& [got, want] : values)
            EXPECT_NEAR(got, want, 0.0011);
        EXPECT_EQ(s.Columns, c.columns);
        EXPECT_EQ(s.Rows, c.rows);
        EXPECT_EQ(s.Warnings, c.warnings);
        EXPECT_EQ(Product(c.product).Description, c.description);
    }
}

TEST(Fixtures, WhatIsNoSheetOfEqualCellsSaysWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"Test ALIAS-MISSING", "a copy of Test NO-SUCH-PART, which is not in the database"},
        {"Test ROUND", "round labels"},
        {"Test TWO-GRIDS", "2 grids on one sheet"},
        {"Test ROLL", "continuous labels"},
        {"Test BAD-LENGTH", "width 'wide' is not a length"},
        {"Test UNKNOWN-PAPER", "paper size 'Z9' is not in paper-sizes.xml"},
    };
    for (const auto& [name, why] : cases) {
        SCOPED_TRACE(name);
        const TProductMapping mapping = Map(name);
        EXPECT_FALSE(mapping.Sheet);
        EXPECT_EQ(mapping.Unsupported, why);
    }
}

TEST(Fixtures, ABrokenFileKeepsWhatCameBeforeTheFaultAndSaysWhere) {
    EXPECT_TRUE(Fixtures().Find("Broken BEFORE").Product);
    EXPECT_FALSE(Fixtures().Find("Broken AT").Product);
    const auto& warnings = Fixtures().Warnings();
    auto mentions = [&](const std::string& text) {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& w) { return w.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("broken-templates.xml:")) << testing::PrintToString(warnings);
    EXPECT_TRUE(mentions("paper size 'Broken'")) << testing::PrintToString(warnings);
    EXPECT_EQ(Fixtures().Papers().Find("Broken"), nullptr);
}

TEST(Fixtures, NamesAreFoundInAnyCaseAndASharedPartListsItsBrands) {
    EXPECT_EQ(Fixtures().Find("  test   bare ").Product, &Product("Test BARE"));
    EXPECT_EQ(Fixtures().Find("empty-x0").Product, &Product("Test EMPTY-X0")); // one brand
    const auto shared = Fixtures().Find("shared");
    EXPECT_EQ(shared.Product, nullptr);
    ASSERT_EQ(shared.Candidates.size(), 2u);
    EXPECT_EQ(shared.Candidates[1]->Name(), "Other Brand SHARED"); // from the .template file
    EXPECT_TRUE(Fixtures().Find("Other Brand SHARED").Product);
    EXPECT_FALSE(Fixtures().Find("nothing").Product);
    EXPECT_TRUE(Fixtures().Find("nothing").Candidates.empty());
}

TEST(Fixtures, FoldersThatAreMissingGiveNoProducts) {
    const TProductCatalog empty = TProductCatalog::Load({"/nonexistent/qubrin-products"});
    EXPECT_TRUE(empty.Products().empty());
    EXPECT_TRUE(empty.Warnings().empty());
}

} // namespace
