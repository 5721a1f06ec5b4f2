// A printer's calibration through a real CUPS queue of the test's own: the offsets stored with
// "qubrin-cli printer set" shift everything that the queue receives, measured on the pixels of
// the PDF it writes, and nothing in the preview or in a PDF file; the calibration page's
// crosshair lands where its caption says, shifted by the offsets in force.
#include "CupsPrinters.h"
#include "PrintedSheets.h"
#include "TestLedger.h"
#include "TestQueue.h"

#include <QImage>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int MeasureDpi = 600;
constexpr double Tolerance = 0.1; // mm: a printer's dot and a raster pixel

double Mm(double pixels) {
    return pixels * 25.4 / MeasureDpi;
}

bool Dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// The first column and row with ink, in mm from the page's left and top edges.
struct InkCorner {
    double left = -1, top = -1;
};
InkCorner InkCornerOf(const QImage& page) {
    InkCorner corner;
    int left = page.width(), top = page.height();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < std::min(left, page.width()); ++x)
            if (Dark(page, x, y)) {
                left = std::min(left, x);
                top = std::min(top, y);
                break;
            }
    if (left < page.width()) corner = {Mm(left), Mm(top)};
    return corner;
}

// The calibration crosshair's centre: the middle of the rows that hold a long horizontal line
// and of the columns that hold a long vertical one (rulers' ticks and the caption's letters are
// short).
std::optional<std::pair<double, double>> CrosshairOf(const QImage& page) {
    const int longRun = int(15 / 25.4 * MeasureDpi);
    auto longest = [&](bool rows, int at) {
        int best = 0, run = 0;
        const int length = rows ? page.width() : page.height();
        for (int i = 0; i < length; ++i) {
            const bool dark = rows ? Dark(page, i, at) : Dark(page, at, i);
            run = dark ? run + 1 : 0;
            best = std::max(best, run);
        }
        return best;
    };
    double sumY = 0, sumX = 0;
    int rows = 0, columns = 0;
    for (int y = 0; y < page.height(); ++y)
        if (longest(true, y) >= longRun) sumY += y, ++rows;
    for (int x = 0; x < page.width(); ++x)
        if (longest(false, x) >= longRun) sumX += x, ++columns;
    if (rows == 0 || columns == 0) return std::nullopt;
    return std::pair{Mm(sumX / columns + 0.5), Mm(sumY / rows + 0.5)};
}

QImage FirstPage(const fs::path& pdf) {
    std::string error;
    const std::vector<QImage> pages = RasterisePdf(pdf, MeasureDpi, Raster::Grey, &error, 1, 1);
    EXPECT_EQ(pages.size(), 1u) << error;
    return pages.empty() ? QImage() : pages[0];
}

std::string Cli(const std::vector<std::string>& args, int* status = nullptr) {
    std::string output;
    const int result = RunProgram(QUBRIN_CLI_PATH, args, &output);
    if (status) *status = result;
    return output;
}

void SetOffsets(const std::string& printer, double x, double y) {
    int status = -1;
    const std::string output = Cli(
        {"printer", "set", printer, "offsetX=" + std::to_string(x), "offsetY=" + std::to_string(y)},
        &status);
    ASSERT_EQ(status, 0) << output;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Complete(const fs::path& pdf) {
    const std::string bytes = Bytes(pdf);
    return bytes.find("%%EOF", bytes.size() > 64 ? bytes.size() - 64 : 0) != std::string::npos;
}

// The count-th file that the queue has written, once it is complete.
fs::path Received(const TestQueue& queue, std::size_t count) {
    std::vector<fs::path> files;
    for (int i = 0; i < 600; ++i) {
        files = queue.Printed();
        std::ranges::sort(files, [](const fs::path& a, const fs::path& b) {
            return fs::last_write_time(a) < fs::last_write_time(b);
        });
        if (files.size() >= count && Complete(files.back())) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(files.size(), count) << queue.AllJobs();
    return files.empty() ? fs::path() : files.back();
}

class PrinterCalibration : public ScratchTest {};

TEST_F(PrinterCalibration, OffsetsShiftWhatThePrinterReceivesAndNothingElse) {
    TestQueue queue("calibrated");
    REQUIRE_QUEUE(queue);
    // Every run starts from the same job: a print run continues the numbering in its file.
    const fs::path pristine = folder / "pristine.cfg", jobFile = folder / "Qubrin.cfg";
    ASSERT_NO_FATAL_FAILURE(WriteJobFile(pristine, FormatNamed("Code 128"), 1));
    auto freshJob = [&] {
        fs::copy_file(pristine, jobFile, fs::copy_options::overwrite_existing);
        return jobFile;
    };
    auto preview = [&](const fs::path& png) {
        int status = -1;
        const std::string output =
            Cli({"preview", "--config", freshJob().string(), "--out", png.string()}, &status);
        EXPECT_EQ(status, 0) << output;
        return Bytes(png);
    };

    // The preview and a PDF file without offsets, for comparison.
    const std::string previewBefore = preview(folder / "before.png");
    const fs::path pdfBefore = folder / "before.pdf";
    ASSERT_TRUE(PrintJobFile(freshJob(), {{}, pdfBefore, 0}).ok);
    const InkCorner pdfCorner = InkCornerOf(FirstPage(pdfBefore));

    struct Case {
        double x, y;
    } cases[] = {{0, 0}, {1.5, 0}, {0, -2}, {3, 3}, {-1.25, 0.5}};
    const LabelFormat& format = FormatNamed("Code 128");
    const int printerDpi = CupsPrinterDotsPerInch(queue.Name());
    ASSERT_GT(printerDpi, 0);
    InkCorner plain;
    std::vector<std::string> plainScans;
    std::size_t printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("offsets " + std::to_string(c.x) + ", " + std::to_string(c.y));
        ASSERT_NO_FATAL_FAILURE(SetOffsets(queue.Name(), c.x, c.y));
        UseFreshTestLedger(); // every case prints the job from its start
        const PrintOutcome outcome = PrintJobFile(freshJob(), {queue.Name(), {}, 0});
        ASSERT_TRUE(outcome.ok) << outcome.messages;
        const fs::path received = Received(queue, ++printed);
        // The symbols, in the grid's cells shifted by the offsets, scan and stay on the
        // printer's dot grid.
        SheetGrid grid = ReadSheetGrid(pristine);
        grid.leftMargin += c.x;
        grid.topMargin += c.y;
        std::string error;
        const std::vector<QImage> dots =
            RasterisePdf(received, printerDpi, Raster::Bilevel, &error, 1, 1);
        ASSERT_EQ(dots.size(), 1u) << error;
        const std::vector<CellScan> cells = ScanCells(dots[0], printerDpi, grid, format.decodeAs);
        if (plainScans.empty()) {
            plainScans = ScansOf(cells);
            EXPECT_EQ(std::ranges::count(plainScans, std::string()), 0) << "cells without a scan";
        }
        EXPECT_EQ(ScansOf(cells), plainScans);
        EXPECT_EQ(ElementsOffTheDotGrid(cells, ModuleDots(format, printerDpi)), "");
        const InkCorner corner = InkCornerOf(FirstPage(received));
        ASSERT_GE(corner.left, 0) << "no ink";
        if (c.x == 0 && c.y == 0) plain = corner;
        std::printf("offsets %+.2f %+.2f mm: ink from %.3f, %.3f mm; shift %+.3f %+.3f mm\n", c.x,
                    c.y, corner.left, corner.top, corner.left - plain.left, corner.top - plain.top);
        EXPECT_NEAR(corner.left - plain.left, c.x, Tolerance);
        EXPECT_NEAR(corner.top - plain.top, c.y, Tolerance);
    }
    // Without offsets the printer's pages lie where a PDF file's do.
    EXPECT_NEAR(plain.left, pdfCorner.left, Tolerance);
    EXPECT_NEAR(plain.top, pdfCorner.top, Tolerance);

    // With offsets in force for the printer, the preview and a PDF file of the same job are as
    // they were.
    EXPECT_TRUE(preview(folder / "after.png") == previewBefore);
    const fs::path pdfAfter = folder / "after.pdf";
    UseFreshTestLedger();
    ASSERT_TRUE(PrintJobFile(freshJob(), {{}, pdfAfter, 0}).ok);
    const InkCorner after = InkCornerOf(FirstPage(pdfAfter));
    EXPECT_DOUBLE_EQ(after.left, pdfCorner.left);
    EXPECT_DOUBLE_EQ(after.top, pdfCorner.top);
}

TEST_F(PrinterCalibration, TheCalibrationCrosshairLandsWhereTheCaptionSaysShiftedByTheOffsets) {
    TestQueue queue("calibration-page");
    REQUIRE_QUEUE(queue);
    const fs::path jobFile = folder / "Qubrin.cfg";
    ASSERT_NO_FATAL_FAILURE(WriteJobFile(jobFile, FormatNamed("Code 128"), 1));
    struct Case {
        double x, y;
    } cases[] = {{0, 0}, {1.5, 0}, {0, -2}, {3, 3}};
    std::size_t printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("offsets " + std::to_string(c.x) + ", " + std::to_string(c.y));
        ASSERT_NO_FATAL_FAILURE(SetOffsets(queue.Name(), c.x, c.y));
        int status = -1;
        const std::string output =
            Cli({"calibrate", "--printer", queue.Name(), "--config", jobFile.string()}, &status);
        ASSERT_EQ(status, 0) << output;
        EXPECT_NE(output.find("printed the calibration page on " + queue.Name()), std::string::npos)
            << output;
        const auto cross = CrosshairOf(FirstPage(Received(queue, ++printed)));
        ASSERT_TRUE(cross) << "no crosshair";
        std::printf("offsets %+.2f %+.2f mm: crosshair at %.3f, %.3f mm\n", c.x, c.y, cross->first,
                    cross->second);
        EXPECT_NEAR(cross->first, 50 + c.x, Tolerance);
        EXPECT_NEAR(cross->second, 50 + c.y, Tolerance);
    }
}

TEST_F(PrinterCalibration, PrinterSetRefusesBadInputAndStoresNothing) {
    TestQueue queue("calibration-errors");
    REQUIRE_QUEUE(queue);
    const std::string name = queue.Name();
    ASSERT_NO_FATAL_FAILURE(SetOffsets(name, 1.5, -2));
    const std::string shown = name + ": offsetX=+1.5 offsetY=-2";
    struct Case {
        const char* why;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"bad number",
         {"printer", "set", name, "offsetX=1,5"},
         "qubrin-cli printer: set: offsetX: \"1,5\" is not a number of millimetres"},
        {"out of range",
         {"printer", "set", name, "offsetY=-20.5"},
         "qubrin-cli printer: set: offsetY: -20.5 mm is out of range (-20 to +20 mm)"},
        {"unknown key",
         {"printer", "set", name, "offsetX=1", "scale=2"},
         "qubrin-cli printer: set: unknown setting \"scale\" (offsetX, offsetY)"},
        {"not KEY=MM",
         {"printer", "set", name, "offsetX"},
         "qubrin-cli printer: set: \"offsetX\" is not KEY=MM"},
        {"no assignment",
         {"printer", "set", name},
         "qubrin-cli printer: set: give offsetX=MM, offsetY=MM or both"},
        {"unknown printer",
         {"printer", "set", "NoSuchPrinter", "offsetX=1"},
         "qubrin-cli printer: unknown printer 'NoSuchPrinter' (installed: "},
        {"unknown printer shown",
         {"printer", "show", "NoSuchPrinter"},
         "qubrin-cli printer: unknown printer 'NoSuchPrinter' (installed: "},
        {"unknown action",
         {"printer", "reset", name},
         "qubrin-cli printer: unknown action 'reset' (show, set)"},
        {"calibrate unknown printer",
         {"calibrate", "--printer", "NoSuchPrinter"},
         "qubrin-cli calibrate: unknown printer 'NoSuchPrinter' (installed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        int status = -1;
        const std::string output = Cli(c.args, &status);
        EXPECT_EQ(status, 2) << output;
        EXPECT_EQ(output.rfind(c.message, 0), 0u) << output;
        if (c.message.ends_with("(installed: ")) {
            EXPECT_NE(output.find("\"" + name + "\""), std::string::npos) << output;
        }
        EXPECT_EQ(Cli({"printer", "show", name}),
                  shown + " (mm; positive X to the right, Y down)\n");
    }
    // The name in another case finds the printer; one offset given leaves the other.
    int status = -1;
    std::string lower = name;
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char ch) { return char(std::tolower(ch)); });
    EXPECT_EQ(Cli({"printer", "set", lower, "offsetY=0.5"}, &status),
              name + ": offsetX=+1.5 offsetY=+0.5 (mm; positive X to the right, Y down)\n");
    EXPECT_EQ(status, 0);
}

} // namespace
