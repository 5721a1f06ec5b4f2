// A print run that begins at a later label of a sheet used in part: the cells before it stay
// blank on the printed page, the numbering begins in the start cell, later pages are whole and
// the job file continues after the last label printed. Read back cell by cell with zxing-cpp.
#include "PrintedSheets.h"
#include "TestLedger.h"

#include <QFile>

#include <cmath>

namespace {

namespace fs = std::filesystem;

// Whether a cell of the printed page holds any ink at all: neither a symbol nor a text.
bool CellIsBlank(const QImage& page, int dpi, const SheetGrid& grid, int cell) {
    const double dotsPerMm = dpi / 25.4;
    const int row = cell / grid.columns, column = cell % grid.columns;
    const int x0 = int(std::ceil((grid.leftMargin + column * grid.cellWidth) * dotsPerMm)) + 1;
    const int y0 = int(std::ceil((grid.topMargin + row * grid.cellHeight) * dotsPerMm)) + 1;
    const int x1 = int((grid.leftMargin + (column + 1) * grid.cellWidth) * dotsPerMm) - 1;
    const int y1 = int((grid.topMargin + (row + 1) * grid.cellHeight) * dotsPerMm) - 1;
    for (int y = y0; y < y1 && y < page.height(); ++y)
        for (int x = x0; x < x1 && x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200) return false;
    return true;
}

struct StartCase {
    const char* start;
    int status;
    int firstCell;   // of page 1, counted from 1, that carries the first label
    int nextCounter; // in the job file afterwards
};

class StartPosition : public ScratchTest {};

TEST_F(StartPosition, StartFiveLeavesFourCellsBlankAndTheSecondPageWhole) {
    const LabelFormat& format = FormatNamed("Code 128"); // the default job
    const auto jobFile = folder / "Qubrin.cfg";
    ASSERT_NO_FATAL_FAILURE(WriteJobFile(jobFile, format, 2));
    const SheetGrid grid = ReadSheetGrid(jobFile);
    const auto pdf = folder / "start-5.pdf";
    std::string output;
    ASSERT_EQ(
        RunProgram(QUBRIN_CLI_PATH,
                   {"print", "--config", jobFile.string(), "--pdf", pdf.string(), "--start", "5"},
                   &output),
        0)
        << output;
    EXPECT_NE(output.find("printed 2 pages, 56 labels, VORDA-0001 to VORDA-0056, page 1 from "
                          "label 5"),
              std::string::npos)
        << output;

    const int dpi = 300;
    std::string error;
    const std::vector<QImage> pages = RasterisePdf(pdf, dpi, Raster::Grey, &error);
    ASSERT_EQ(pages.size(), 2u) << error;
    const std::vector<std::string> first = ScansOf(ScanCells(pages[0], dpi, grid, format.decodeAs));
    const std::vector<std::string> second =
        ScansOf(ScanCells(pages[1], dpi, grid, format.decodeAs));
    std::vector<std::string> expectedFirst(4, "");
    for (const std::string& scan : format.ScansFrom(1, 26))
        expectedFirst.push_back(scan);
    EXPECT_EQ(first, expectedFirst);
    EXPECT_EQ(second, format.ScansFrom(27, 30));
    // The empty cells carry neither a symbol nor the label's texts, nor any outline.
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_TRUE(CellIsBlank(pages[0], dpi, grid, cell)) << "cell " << cell + 1;
    EXPECT_FALSE(CellIsBlank(pages[0], dpi, grid, 4));
    EXPECT_TRUE(InkOnCellEdges(pages[0], dpi, grid).empty()) << InkOnCellEdges(pages[0], dpi, grid);

    // The job goes on after the last label printed; the start is not kept.
    const JobFileState state = ReadJobFileState(jobFile);
    EXPECT_EQ(state.initialString, "VORDA-");
    EXPECT_EQ(state.initialValue, 57);
}

TEST_F(StartPosition, StartValuesOnTheCommandLine) {
    const LabelFormat& format = FormatNamed("Code 128");
    const StartCase cases[] = {
        {"1", 0, 1, 31}, {"5", 0, 5, 27}, {"30", 0, 30, 2},  {"31", 2, 0, 1},
        {"0", 2, 0, 1},  {"-3", 2, 0, 1}, {"five", 2, 0, 1},
    };
    const SheetGrid grid = [&] {
        const auto file = folder / "grid.cfg";
        WriteJobFile(file, format, 1);
        return ReadSheetGrid(file);
    }();
    for (const StartCase& c : cases) {
        SCOPED_TRACE(std::string("--start ") + c.start);
        UseFreshTestLedger(); // every case prints the job from its start
        const auto jobFile = folder / (std::string("job-") + c.start + ".cfg");
        ASSERT_NO_FATAL_FAILURE(WriteJobFile(jobFile, format, 1));
        const QByteArray before = [&] {
            QFile f(QString::fromStdString(jobFile.string()));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const auto pdf = folder / (std::string("start-") + c.start + ".pdf");
        std::string output;
        const int status = RunProgram(
            QUBRIN_CLI_PATH,
            {"print", "--config", jobFile.string(), "--pdf", pdf.string(), "--start", c.start},
            &output);
        EXPECT_EQ(status, c.status) << output;
        EXPECT_EQ(ReadJobFileState(jobFile).initialValue, c.nextCounter);
        if (c.status != 0) {
            // Refused before anything is printed: no file, the job file's bytes as they were.
            EXPECT_FALSE(fs::exists(pdf));
            QFile f(QString::fromStdString(jobFile.string()));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), before);
            EXPECT_NE(output.find("start"), std::string::npos) << output; // says which option
            continue;
        }
        const int dpi = 200;
        std::string error;
        const std::vector<QImage> pages = RasterisePdf(pdf, dpi, Raster::Grey, &error);
        ASSERT_EQ(pages.size(), 1u) << error;
        std::vector<std::string> expected(c.firstCell - 1, "");
        for (const std::string& scan : format.ScansFrom(1, 31 - c.firstCell))
            expected.push_back(scan);
        EXPECT_EQ(ScansOf(ScanCells(pages[0], dpi, grid, format.decodeAs)), expected);
    }
}

} // namespace
