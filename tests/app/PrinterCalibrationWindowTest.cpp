// The window's printer calibration: the small window beside the printer list shows the offsets
// of the printer chosen, keeps what the user types when closed with OK and nothing otherwise, and
// prints the calibration page on that printer (a real CUPS queue of the test's own).
#include "WindowTestSupport.h"

#include "PrinterCalibration.h"
#include "TestQueue.h"

#include <QDoubleSpinBox>

namespace {

using PrinterCalibrationWindow = WindowTest;

QString Name(const TestQueue& queue) {
    return QString::fromStdString(queue.Name());
}

// Types a number into an offset box as a person does: the old value selected and typed over.
void Type(QDialog& dialog, const char* box, const QString& text) {
    auto* spin = dialog.findChild<QDoubleSpinBox*>(box);
    ASSERT_NE(spin, nullptr) << box;
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Tab);
}

double Shown(QDialog& dialog, const char* box) {
    auto* spin = dialog.findChild<QDoubleSpinBox*>(box);
    return spin ? spin->value() : NAN;
}

void Press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(which), Qt::LeftButton);
}

TEST_F(PrinterCalibrationWindow, OffsetsAreKeptOnOkOnlyForThePrinterChosen) {
    TestQueue queue("window-calibration");
    REQUIRE_QUEUE(queue);
    auto form = Open();
    Choose(*form, "printer", Name(queue));

    user.onModal = [](QDialog& dialog) {
        EXPECT_EQ(Shown(dialog, "offsetX"), 0);
        EXPECT_EQ(Shown(dialog, "offsetY"), 0);
        Type(dialog, "offsetX", "1.5");
        Type(dialog, "offsetY", "-2");
        Press(dialog, QDialogButtonBox::Ok);
    };
    Click(*form, "calibrateButton");
    EXPECT_EQ(user.modalRuns, 1);
    EXPECT_EQ(StoredPrinterOffset(queue.Name()), (TPageOffset{1.5, -2}));

    // Shown again; what is typed and then cancelled is not kept.
    user.onModal = [](QDialog& dialog) {
        EXPECT_DOUBLE_EQ(Shown(dialog, "offsetX"), 1.5);
        EXPECT_DOUBLE_EQ(Shown(dialog, "offsetY"), -2);
        Type(dialog, "offsetX", "7");
        Press(dialog, QDialogButtonBox::Cancel);
    };
    Click(*form, "calibrateButton");
    EXPECT_EQ(user.modalRuns, 2);
    EXPECT_EQ(StoredPrinterOffset(queue.Name()), (TPageOffset{1.5, -2}));

    // The boxes take no more than the range allows.
    user.onModal = [](QDialog& dialog) {
        Type(dialog, "offsetX", "35");
        Type(dialog, "offsetY", "-99");
        Press(dialog, QDialogButtonBox::Ok);
    };
    Click(*form, "calibrateButton");
    const TPageOffset kept = StoredPrinterOffset(queue.Name());
    EXPECT_LE(std::abs(kept.XMm), MaxPrinterOffsetMm);
    EXPECT_LE(std::abs(kept.YMm), MaxPrinterOffsetMm);
    EXPECT_TRUE(user.errors.empty()) << (user.errors.empty() ? "" : user.errors[0].toStdString());
    EXPECT_TRUE(queue.Printed().empty());
}

TEST_F(PrinterCalibrationWindow, TheCalibrationPageIsPrintedOnThePrinterChosen) {
    TestQueue queue("window-calibration-page");
    REQUIRE_QUEUE(queue);
    auto form = Open();
    Choose(*form, "printer", Name(queue));
    user.onModal = [](QDialog& dialog) {
        Type(dialog, "offsetX", "2");
        QTest::mouseClick(dialog.findChild<QPushButton*>("printCalibrationPage"), Qt::LeftButton);
        Press(dialog, QDialogButtonBox::Cancel);
    };
    Click(*form, "calibrateButton");
    EXPECT_TRUE(user.errors.empty()) << (user.errors.empty() ? "" : user.errors[0].toStdString());
    ASSERT_EQ(user.information.size(), 1u);
    EXPECT_TRUE(user.information[0].startsWith("The calibration page went to the printer \"" +
                                               Name(queue) + "\" as job "))
        << user.information[0].toStdString();
    EXPECT_TRUE(queue.WaitForPrinted(std::chrono::seconds(60))) << queue.AllJobs();
    // A trial: the offsets are not kept when the window is cancelled.
    EXPECT_EQ(StoredPrinterOffset(queue.Name()), (TPageOffset{0, 0}));

    // A printer that has gone away is reported; the window stays open for the offsets.
    queue.Remove();
    user.onModal = [](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>("printCalibrationPage"), Qt::LeftButton);
        EXPECT_FALSE(dialog.result() == QDialog::Accepted);
        Press(dialog, QDialogButtonBox::Ok);
    };
    Click(*form, "calibrateButton");
    EXPECT_EQ(user.errors,
              std::vector<QString>{"The printer \"" + Name(queue) + "\" is not available."});
}

TEST_F(PrinterCalibrationWindow, APdfFileHasNoCalibration) {
    auto form = Open();
    Choose(*form, "printer", TLabelJob::PdfFileEntry);
    Click(*form, "calibrateButton");
    EXPECT_EQ(user.modalRuns, 0);
    EXPECT_EQ(user.information,
              std::vector<QString>{"Choose a printer in the list to calibrate it; PDF files are "
                                   "made without offsets."});
}

} // namespace
