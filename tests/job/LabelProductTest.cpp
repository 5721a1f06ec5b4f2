// Label products as jobs: real products of the installed database (glabels-data) give the job
// values worked out by hand from their XML, and the wizard's Product box fills its boxes.
#include "JobTestSupport.h"
#include "LabelJob.h"
#include "ProductChoice.h"
#include "SetupWizard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

struct ProductJob {
    const char* product;
    const char* pageSize;
    double pageHeight, pageWidth, top, left, right, bottom, cellHeight, cellWidth;
    int columns, rows;
};

// Each row from the product's XML in /usr/share/libglabels-3.0/templates (pt = 25.4/72 mm).
// Right = paper width - x0 - nx * dx, bottom = paper height - y0 - ny * dy; a single column or
// row takes the label's own width or height.
const ProductJob RealProducts[] = {
    // equiv="7160": A4, x0 21.2 y0 43.9 dx 187.2 dy 108 (bare points), 3 x 7.
    {"Avery L7160", "A4", 297, 210, 15.487, 7.479, 4.401, 14.813, 38.1, 66.04, 3, 7},
    // US-Letter, x0 0.15625in y0 0.5in dx 2.78125in dy 1in, 3 x 10.
    {"Avery 5160", "Letter", 279.4, 215.9, 12.7, 3.969, 0, 12.7, 25.4, 70.644, 3, 10},
    // equiv="5160": the same sheet.
    {"avery 5260", "Letter", 279.4, 215.9, 12.7, 3.969, 0, 12.7, 25.4, 70.644, 3, 10},
    // US-Letter, x0 0.28125in y0 0.5in dx 2.0625in dy 0.5in, 4 x 20: the last gap reaches
    // 0.794 mm past the right edge.
    {"Avery 5167", "Letter", 279.4, 215.9, 12.7, 7.144, -0.794, 12.7, 12.7, 52.388, 4, 20},
    // US-Letter, label 8.5in x 5.5in, x0 0 y0 0 dx 0 dy 5.5in, 1 x 2: the label's width.
    {"Avery 5126", "Letter", 279.4, 215.9, 0, 0, 0, 0, 139.7, 215.9, 1, 2},
    // equiv="7163": A4, x0 9.5 y0 43 dx 292 dy 108 (points), 2 x 7.
    {"Avery L7163", "A4", 297, 210, 15.169, 3.351, 0.626, 15.131, 38.1, 103.011, 2, 7},
    // equiv="8435A": A4, label 155mm x 125mm, x0 27.5mm y0 22mm, 1 x 1.
    {"Avery J8435A", "A4", 297, 210, 22, 27.5, 27.5, 150, 125, 155, 1, 1},
    // A4, x0 11mm y0 13mm dx 38.1mm dy 16.9mm, 5 x 16.
    {"Avery L4732", "A4", 297, 210, 13, 11, 8.5, 13.6, 16.9, 38.1, 5, 16},
    // A4, x0 6mm y0 13mm dx 20.3mm dy 10mm, 10 x 27.
    {"Avery L4730", "A4", 297, 210, 13, 6, 1, 14, 10, 20.3, 10, 27},
    // equiv="8651": A4, x0 13.32 y0 30.90 dx 115.09 dy 60.09 (points), 5 x 13.
    {"Avery L7651", "A4", 297, 210, 10.901, 4.699, 2.295, 10.52, 21.198, 40.601, 5, 13},
    // A4, x0 "0" y0 "0" (bare) dx 70mm dy 37mm, 3 x 8.
    {"Zweckform 3474", "A4", 297, 210, 0, 0, 0, 1, 37, 70, 3, 8},
    // A4, x0 0 y0 0 dx 298 dy 105 (points), 2 x 8: 0.26 mm past the right edge.
    {"Herma 4620", "A4", 297, 210, 0, 0, -0.256, 0.667, 37.042, 105.128, 2, 8},
    // size="Other" width="210mm" height="261mm": Custom; x0 5mm y0 5mm dx 20mm dy 130mm, 10 x 2.
    {"Felga EP1220", "Custom", 261, 210, 5, 5, 5, -4, 130, 20, 10, 2},
    // A5 (148 x 210 mm in paper-sizes.xml, the list's A5 is 148.5 wide); label 148mm x 105mm,
    // dy 105mm, 1 x 2.
    {"Endisch B104147A5", "A5", 210, 148.5, 0, 0, 0.5, 0, 105, 148, 1, 2},
};

const TProductCatalog& Installed() {
    static const TProductCatalog catalog =
        TProductCatalog::Load({"/usr/share/libglabels-3.0/templates"});
    return catalog;
}

TEST(LabelProducts, RealProductsGiveTheJobValuesOfTheirXml) {
    ASSERT_FALSE(Installed().Products().empty())
        << "glabels-data is not installed (scripts/install-deps.sh)";
    for (const ProductJob& want : RealProducts) {
        SCOPED_TRACE(want.product);
        const auto lookup = Installed().Find(want.product);
        ASSERT_TRUE(lookup.Product);
        const TProductMapping mapping = MapProductToJob(*lookup.Product, Installed().Papers());
        ASSERT_TRUE(mapping.Sheet) << mapping.Unsupported;

        // Through the main window's controls into the record, as "job set product=" does.
        RecordingReporter reporter;
        TLabelJob job(reporter);
        FillSheetBoxes(job.Controls, *mapping.Sheet, '.', [&job] { job.pageSizeChange(); });
        job.GatherJobSettings();
        EXPECT_TRUE(reporter.errors.empty()) << testing::PrintToString(reporter.errors);
        const LabelJobSettings& s = job.Settings;
        EXPECT_STREQ(PageSizeList[std::size_t(s.pageSizeIndex)].Caption, want.pageSize);
        const std::pair<double, double> values[] = {
            {s.pageHeight, want.pageHeight}, {s.pageWidth, want.pageWidth},
            {s.topMargin, want.top},         {s.leftMargin, want.left},
            {s.rightMargin, want.right},     {s.bottomMargin, want.bottom},
            {s.cellHeight, want.cellHeight}, {s.cellWidth, want.cellWidth}};
        for (const auto& [got, expected] : values)
            EXPECT_NEAR(got, expected, 0.0011);
        EXPECT_EQ(s.columns, want.columns);
        EXPECT_EQ(s.rows, want.rows);
    }
}

// QUBRIN_PRODUCTS_DIR names the fixture folder while a test runs.
class ProductsFolder {
public:
    explicit ProductsFolder(const char* folder) {
        if (const char* was = std::getenv(ProductsDirVariable)) previous_ = was;
        setenv(ProductsDirVariable, folder, 1);
    }
    ~ProductsFolder() {
        if (previous_)
            setenv(ProductsDirVariable, previous_->c_str(), 1);
        else
            unsetenv(ProductsDirVariable);
    }

private:
    std::optional<std::string> previous_;
};

struct WizardProduct : testing::Test {
    ProductsFolder fixtures{QUBRIN_PRODUCT_FIXTURES};
    RecordingReporter reporter;
    TJobControls main;
    TSetupWizard wizard{reporter};
    void SetUp() override {
        main.pageSize.SetItemIndex(1);
        wizard.CopyFrom(main);
        wizard.colChange();
        wizard.rowChange();
        wizard.previousButtonClick();
    }
    void Choose(const std::string& text) {
        wizard.product = text;
        wizard.productSelect();
    }
};

TEST_F(WizardProduct, AChosenProductFillsTheBoxesWhichStayTheUsers) {
    EXPECT_TRUE(wizard.ProductMatches(10).empty()) << "an empty box lists nothing";
    wizard.product = "bare";
    ASSERT_FALSE(wizard.ProductMatches(10).empty());
    EXPECT_EQ(wizard.ProductMatches(10).front()->Name(), "Test BARE");

    Choose("test bare");
    EXPECT_EQ(wizard.product, "Test BARE");
    EXPECT_EQ(wizard.productNote, "Test BARE: A4, 2 x 5 cells of 76.2 x 38.1 mm.");
    EXPECT_EQ(wizard.pageSize.ItemIndex, 1);
    EXPECT_EQ(wizard.pageHeight.Text, "297");
    EXPECT_TRUE(wizard.pageHeight.ReadOnly);
    EXPECT_EQ(wizard.topMargin.Text, "25.4");
    EXPECT_EQ(wizard.leftMargin.Text, "12.7");
    EXPECT_EQ(wizard.rightMargin.Text, "44.9");
    EXPECT_EQ(wizard.bottomMargin.Text, "81.1");
    EXPECT_EQ(wizard.col.Text, "2");
    EXPECT_EQ(wizard.row.Text, "5");
    EXPECT_EQ(wizard.GridColumns, 2);
    EXPECT_EQ(wizard.GridRows, 5);
    // Step 2 computes the product's pitch back from the paper, margins and counts.
    wizard.nextButtonClick();
    EXPECT_EQ(wizard.cellHeight.Text, "38.10");
    EXPECT_EQ(wizard.cellWidth.Text, "76.20");
    // The user still changes what they like before completing.
    wizard.previousButtonClick();
    wizard.row.Text = "4";
    wizard.nextButtonClick();
    EXPECT_EQ(wizard.cellHeight.Text, "47.63"); // (297 - 25.4 - 81.1) / 4
    wizard.nextButtonClick();
    wizard.CopyTo(main);
    EXPECT_EQ(main.topMargin.Text, "25.4");
    EXPECT_EQ(main.row.Text, "4");
    EXPECT_EQ(main.cellHeight.Text, "47.63");
}

TEST_F(WizardProduct, APaperOfItsOwnIsCustomAndEditable) {
    Choose("own-paper");
    EXPECT_EQ(wizard.pageSize.ItemIndex, CustomPageSizeIndex);
    EXPECT_EQ(wizard.pageHeight.Text, "150");
    EXPECT_EQ(wizard.pageWidth.Text, "100");
    EXPECT_FALSE(wizard.pageHeight.ReadOnly);
    EXPECT_EQ(wizard.cellWidth.Text, "84.667");
}

TEST_F(WizardProduct, WhatCannotBeChosenIsSaidAndChangesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"test round", "Test ROUND cannot be used: round labels."},
        {"shared", "Several brands have shared: Test SHARED, Other Brand SHARED."},
        {"nothing like it", "No label product matches \"nothing like it\"."},
        {"test", "14 label products match \"test\": choose one from the list."},
        {"Test PAST", "Test PAST: A4, 3 x 9 cells of 72 x 31 mm; the labels reach 16.00 mm past "
                      "the paper's right edge."},
    };
    for (const auto& [text, note] : cases) {
        SCOPED_TRACE(text);
        Choose(text);
        EXPECT_EQ(wizard.productNote, note);
    }
    EXPECT_EQ(wizard.topMargin.Text, "10") << "only PAST, the one usable, changed the boxes";
    Choose("round");
    EXPECT_EQ(wizard.col.Text, "3");
}

TEST(WizardProductWithoutDatabase, SaysWhereProductsWereLookedFor) {
    ProductsFolder nowhere("/nonexistent/qubrin-products");
    RecordingReporter reporter;
    TSetupWizard wizard{reporter};
    wizard.product = "L7160";
    wizard.productSelect();
    EXPECT_EQ(wizard.productNote,
              "No label products in /nonexistent/qubrin-products; install the package "
              "glabels-data or name a folder in QUBRIN_PRODUCTS_DIR.");
    EXPECT_TRUE(wizard.ProductMatches(10).empty());
}

} // namespace
