// A printer's offsets: what the user may write, where they are kept (per printer, by name, in
// the user's settings), what a settings file edited by hand yields, and when they apply.
#include "PrinterCalibration.h"
#include "CalibrationPage.h"
#include "Exceptions.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Each test's settings are its own.
class PrinterCalibration : public testing::Test {
protected:
    // SetUp points QSettings' user-scope paths, for both the native and the INI format, at this
    // test's temporary directory. The stores and hand edits below then reach neither the real user
    // settings nor another test. The isValid assertion stops the test before any path is
    // redirected if the directory could not be made.
    void SetUp() override {
        ASSERT_TRUE(settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    }
    // The directory belongs to the fixture and is removed with it when the test ends, which drops
    // every offset the test stored.
    QTemporaryDir settings;
};

// Runs AssignPrinterOffsets from a zero offset and returns the Exception's message. An accepted
// assignment returns "", so an empty result means no error. Exceptions of other types are not
// caught here and fail the test.
std::string ErrorOf(const std::vector<std::string>& assignments) {
    try {
        AssignPrinterOffsets({}, assignments);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

// The cases show that keys match in any case ("OFFSETX", "offsety") and that a leading '+' or a
// missing leading digit (".25") is accepted. Both ends of the range, ±20, are allowed. A value is
// kept to 0.01 mm, so 0.004 reads back as 0, and a later assignment of the same key replaces an
// earlier one (1 then 2 gives 2).
TEST_F(PrinterCalibration, AssignmentsTakeNumbersWithAPointWithinTheRange) {
    struct Case {
        std::vector<std::string> assignments;
        double x, y;
    } cases[] = {
        {{"offsetX=1.5"}, 1.5, 0},           {{"offsetY=-2"}, 0, -2},
        {{"OFFSETX=+3", "offsety=3"}, 3, 3}, {{"offsetX=20", "offsetY=-20"}, 20, -20},
        {{"offsetX=.25"}, 0.25, 0},          {{"offsetX=0.004"}, 0, 0}, // kept to 0.01 mm
        {{"offsetX=1", "offsetX=2"}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignments.front());
        // Each case starts from {0, 0}, so an axis that no assignment names must come back as 0.
        const TPageOffset offset = AssignPrinterOffsets({}, c.assignments);
        EXPECT_DOUBLE_EQ(offset.XMm, c.x);
        EXPECT_DOUBLE_EQ(offset.YMm, c.y);
    }
    // The offset not given stays.
    EXPECT_EQ(AssignPrinterOffsets({1, 2}, {"offsetY=-1"}), (TPageOffset{1, -1}));
}

// There are four kinds of refusal. Text that is not a plain decimal with '.' is quoted exactly as
// written, whether it holds a comma, an exponent, nan, inf, a leading space or a unit. A value
// past ±20 mm is quoted as a number. A key other than offsetX or offsetY is refused, and so is an
// assignment without '='.
TEST_F(PrinterCalibration, BadAssignmentsAreRefusedWithTheirReason) {
    const std::string notNumber =
        " is not a number of millimetres (write it with '.', e.g. 1.5 or -0.75)";
    struct Case {
        std::string assignment, error;
    } cases[] = {
        {"offsetX=1,5", "offsetX: \"1,5\"" + notNumber},
        {"offsetX=abc", "offsetX: \"abc\"" + notNumber},
        {"offsetY=", "offsetY: \"\"" + notNumber},
        {"offsetX=+", "offsetX: \"+\"" + notNumber},
        {"offsetX=+-1", "offsetX: \"+-1\"" + notNumber},
        {"offsetX=1e1", "offsetX: \"1e1\"" + notNumber},
        {"offsetX=nan", "offsetX: \"nan\"" + notNumber},
        {"offsetX=inf", "offsetX: \"inf\"" + notNumber},
        {"offsetX= 1", "offsetX: \" 1\"" + notNumber},
        {"offsetX=1mm", "offsetX: \"1mm\"" + notNumber},
        {"offsetX=20.01", "offsetX: 20.01 mm is out of range (-20 to +20 mm)"},
        {"offsetY=-25", "offsetY: -25 mm is out of range (-20 to +20 mm)"},
        {"offsetZ=1", "unknown setting \"offsetZ\" (offsetX, offsetY)"},
        {"offsetX", "\"offsetX\" is not KEY=MM (offsetX=MM, offsetY=MM)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf({c.assignment}), c.error) << c.assignment;
}

// Offsets are stored under the printer's exact name. A name never stored reads {0, 0}, "labels" is
// not "Labels", and a name holding '/' is stored whole, so "Office" does not pick up the offsets
// of "Office/2nd floor".
TEST_F(PrinterCalibration, OffsetsAreKeptPerPrinterByName) {
    EXPECT_EQ(StoredPrinterOffset("Labels"), (TPageOffset{0, 0}));
    StorePrinterOffset("Labels", {1.5, -2});
    StorePrinterOffset("Office/2nd floor", {-0.25, 3}); // a name that is no settings path
    EXPECT_EQ(StoredPrinterOffset("Labels"), (TPageOffset{1.5, -2}));
    EXPECT_EQ(StoredPrinterOffset("Office/2nd floor"), (TPageOffset{-0.25, 3}));
    EXPECT_EQ(StoredPrinterOffset("labels"), (TPageOffset{0, 0}));
    EXPECT_EQ(StoredPrinterOffset("Office"), (TPageOffset{0, 0}));

    // A print run on the printer takes them; a PDF file never does.
    EXPECT_EQ(PrintOffsetFor(TPrintTarget::OnPrinter("Labels")), (TPageOffset{1.5, -2}));
    // A PDF target takes {0, 0} even when its file name matches a printer with stored offsets.
    EXPECT_EQ(PrintOffsetFor(TPrintTarget::IntoPdfFile("Labels.pdf", 300)), (TPageOffset{0, 0}));

    // Out of range: refused, nothing changed.
    EXPECT_THROW(StorePrinterOffset("Labels", {20.5, 0}), Exception);
    // A NaN offset is refused just like one out of range. The read after both throws shows that
    // the stored pair was left as it was.
    EXPECT_THROW(StorePrinterOffset("Labels", {0, NAN}), Exception);
    EXPECT_EQ(StoredPrinterOffset("Labels"), (TPageOffset{1.5, -2}));
}

// The test stores an offset in the starting locale, then switches the process to a German locale,
// whose decimal separator is a comma. Reading, writing and formatting there must still use the '.'
// form. Only EXPECT checks lie between the switch and the restore, so a failure still restores the
// locale for the tests after this one.
TEST_F(PrinterCalibration, StoredOffsetsReadTheSameInACommaLocale) {
    StorePrinterOffset("Labels", {1.25, -0.5});
    // The text is copied because the string that setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    EXPECT_EQ(StoredPrinterOffset("Labels"), (TPageOffset{1.25, -0.5}));
    StorePrinterOffset("Labels", {-3.75, 2});
    EXPECT_EQ(OffsetMmText(-3.75), "-3.75");
    std::setlocale(LC_ALL, previous.c_str());
    // Read back in the restored locale, the value written under the comma locale must be the same
    // number.
    EXPECT_EQ(StoredPrinterOffset("Labels"), (TPageOffset{-3.75, 2}));
}

// Writes raw strings under the key layout printers/<name>/offsetX. The inner block destroys the
// QSettings object, which writes the values out before StoredPrinterOffset reads them. Each axis
// is judged alone: "1,5" drops only Labels' Y, while 35 is out of range and "inf" is no number, so
// Wide reads {0, 0}.
TEST_F(PrinterCalibration, ASettingsFileEditedByHandYieldsNoOffsetForWhatIsNotValid) {
    {
        QSettings settings("Qubrin", "Qubrin");
        settings.setValue("printers/Labels/offsetX", "2.5");
        settings.setValue("printers/Labels/offsetY", "1,5");
        settings.setValue("printers/Wide/offsetX", "35");
        settings.setValue("printers/Wide/offsetY", "inf");
    }
    EXPECT_EQ(StoredPrinterOffset("Labels"), (TPageOffset{2.5, 0}));
    EXPECT_EQ(StoredPrinterOffset("Wide"), (TPageOffset{0, 0}));
}

// Zero, negative zero and values that round to 0 at 0.01 mm are written as "0" with no sign.
// Positive values carry '+', and no trailing zeros are written ("+20", "+1.5").
TEST_F(PrinterCalibration, OffsetsAreWrittenAsTheUserWritesThem) {
    struct Case {
        double mm;
        const char* text;
    } cases[] = {{0, "0"},        {-0.0, "0"},   {1.5, "+1.5"}, {-2, "-2"},
                 {0.25, "+0.25"}, {-0.004, "0"}, {20, "+20"},   {10.1, "+10.1"}};
    for (const Case& c : cases)
        EXPECT_EQ(OffsetMmText(c.mm), c.text) << c.mm;
}

// Every case matches the smaller of 50 and half the shorter side: 100 × 50 gives 25, 57 × 32 gives
// 16, and 1 × 1 mm paper still gives 1.
TEST_F(PrinterCalibration, TheCrosshairLiesFiftyMillimetresInOrMidwayOnSmallPaper) {
    EXPECT_EQ(CalibrationMarkMm(210, 297), 50);
    EXPECT_EQ(CalibrationMarkMm(100, 150), 50);
    EXPECT_EQ(CalibrationMarkMm(100, 50), 25);
    EXPECT_EQ(CalibrationMarkMm(57, 32), 16);
    EXPECT_EQ(CalibrationMarkMm(1, 1), 1);
}

} // namespace
