// The paper of a print run through a real CUPS queue (of the test's own): the pages reach the
// printer at the job's page size, a custom one included, unscaled, as a PDF file at that size
// shows them, and the command line takes the paper that the window takes.
#include "PrintedSheets.h"
#include "TestLedger.h"
#include "TestQueue.h"

#include "JobFile.h"

namespace {

namespace fs = std::filesystem;

class PrinterPaper : public ScratchTest {};

// "283 x 141": the first page's size in points, as pdfinfo tells it.
std::string PageSize(const fs::path& pdf) {
    std::string output;
    if (RunProgram("pdfinfo", {pdf.string()}, &output) != 0) return "pdfinfo failed: " + output;
    const auto at = output.find("Page size:");
    if (at == std::string::npos) return "no page size";
    const auto start = output.find_first_not_of(' ', at + 10);
    const auto end = output.find(" pts", start);
    return output.substr(start, end - start);
}

TEST_F(PrinterPaper, PagesReachThePrinterAtTheJobsPaper) {
    struct Case {
        const char* why;
        int pageSizeIndex;
        double width, height; // mm, for Custom
        const char* points;
    } cases[] = {
        {"A4", 1, 0, 0, "595 x 842"},
        {"Letter", 6, 0, 0, "612 x 792"},
        {"Custom 100 x 50 mm", 8, 100, 50, "283 x 141"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        UseFreshTestLedger(); // every case prints the job from its start
        TestQueue queue("paper");
        REQUIRE_QUEUE(queue);
        const fs::path jobFile = folder / "Qubrin.cfg";
        ASSERT_NO_FATAL_FAILURE(WriteJobFile(jobFile, FormatNamed("Code 128"), 1));
        TJobFileContents contents = ReadJobFile(jobFile);
        contents.Record.pageSizeIndex = c.pageSizeIndex;
        if (c.width > 0) {
            contents.Record.pageWidth = c.width;
            contents.Record.pageHeight = c.height;
        }
        ASSERT_EQ(WriteFileReplacing(jobFile, JobFileBytes(contents.Record, contents.Fonts)), "");
        const PrintOutcome outcome = PrintJobFile(jobFile, {queue.Name(), {}, 0});
        ASSERT_TRUE(outcome.ok) << outcome.messages;
        ASSERT_TRUE(queue.WaitForPrinted(std::chrono::seconds(60))) << queue.AllJobs();
        ASSERT_EQ(queue.Printed().size(), 1u);
        EXPECT_EQ(PageSize(queue.Printed()[0]).substr(0, std::string(c.points).size()), c.points);
    }
}

} // namespace
