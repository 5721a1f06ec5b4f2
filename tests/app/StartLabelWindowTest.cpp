// The Start at label spinner: a print run from a later label of a sheet used in part, printed
// into a PDF file and read back cell by cell; the preview shows the empty cells; the spinner
// holds its range to the sheet's cells and is back at 1 once the run has printed.
#include "WindowTestSupport.h"

#include "PrintedSheets.h"
#include "TUpDown.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

std::size_t Count(const TPage& page, bool symbols) {
    std::size_t n = 0;
    for (const auto& item : page.Items)
        n += symbols ? std::holds_alternative<TPageSymbol>(item)
                     : std::holds_alternative<TPageRect>(item);
    return n;
}

// The default sheet: A4, margins 10 left and 15 top, 3 columns of 63 mm, 10 rows of 27 mm.
constexpr SheetGrid DefaultGrid{10, 15, 63, 27, 3, 10};

using StartLabelWindow = WindowTest;

TEST_F(StartLabelWindow, PrintsFromTheChosenLabelAndGoesBackToOne) {
    auto form = Open();
    auto* box = Find<QLineEdit>(*form, "startLabel");
    auto* spinner = Find<TUpDown>(*form, "startUpDown");
    ASSERT_TRUE(box && spinner);
    EXPECT_EQ(box->text(), "1");
    EXPECT_EQ(spinner->Associate(), box);
    EXPECT_EQ(spinner->Min(), 1);
    EXPECT_EQ(spinner->Max(), 30);
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(spinner->UpButton(), Qt::LeftButton);
    EXPECT_EQ(box->text(), "5");

    // The preview shows the first sheet as it will print: four outlined empty cells (four lines
    // each), then 26 labels from VORDA-0001, the first label's picture made all the same.
    Click(*form, "refresh");
    TLabelJob& job = form->Job();
    EXPECT_EQ(Count(job.PagePreview1.Page(0), true), 26u);
    EXPECT_EQ(Count(job.PagePreview1.Page(0), false), 4u * 4u);
    EXPECT_GT(job.barcodeImage.Width(), 0);

    Choose(*form, "printer", "PDF file");
    const QString pdf = InScratch("from-label-5.pdf");
    user.fileAnswers.push_back(pdf);
    Click(*form, "print");
    EXPECT_TRUE(user.errors.empty()) << user.errors.front().toStdString();

    const LabelFormat& format = FormatNamed("Code 128");
    const int dpi = 200;
    std::string error;
    const std::vector<QImage> pages = RasterisePdf(pdf.toStdString(), dpi, Raster::Grey, &error);
    ASSERT_EQ(pages.size(), 1u) << error;
    std::vector<std::string> expected(4, "");
    for (const std::string& scan : format.ScansFrom(1, 26))
        expected.push_back(scan);
    EXPECT_EQ(ScansOf(ScanCells(pages[0], dpi, DefaultGrid, format.decodeAs)), expected);
    EXPECT_TRUE(InkOnCellEdges(pages[0], dpi, DefaultGrid).empty());

    // The start was the run's: back at 1, the numbering goes on, the next sheet is whole.
    EXPECT_EQ(box->text(), "1");
    EXPECT_EQ(spinner->Position(), 1);
    EXPECT_EQ(Find<QLineEdit>(*form, "value")->text(), "27");
    EXPECT_EQ(Count(job.PagePreview1.Page(0), true), 30u);
    EXPECT_EQ(Count(job.PagePreview1.Page(0), false), 0u);
}

TEST_F(StartLabelWindow, TheSpinnerHoldsItsRangeToTheSheetsCells) {
    auto form = Open();
    auto* box = Find<QLineEdit>(*form, "startLabel");
    auto* spinner = Find<TUpDown>(*form, "startUpDown");
    ASSERT_TRUE(box && spinner);
    // Two rows of three: six labels a sheet.
    Find<QLineEdit>(*form, "row")->setText("2");
    Click(*form, "refresh");
    EXPECT_EQ(spinner->Max(), 6);
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(spinner->UpButton(), Qt::LeftButton);
    EXPECT_EQ(box->text(), "6");
    Click(*form, "refresh");
    EXPECT_TRUE(user.errors.empty());
    EXPECT_EQ(Count(form->Job().PagePreview1.Page(0), true), 1u);

    // A start typed beyond the sheet is refused with its reason, and nothing is printed.
    box->setText("7");
    Choose(*form, "printer", "PDF file");
    user.fileAnswers.push_back(InScratch("refused.pdf"));
    Click(*form, "print");
    ASSERT_EQ(user.errors.size(), 1u);
    EXPECT_EQ(user.errors[0],
              "The start label must be from 1 to 6, the labels of one sheet, not 7.");
    EXPECT_FALSE(QFile::exists(InScratch("refused.pdf")));
    EXPECT_EQ(Find<QLineEdit>(*form, "value")->text(), "1");
    EXPECT_EQ(box->text(), "7"); // left for the user to correct
}

} // namespace
