// Print runs and the ledger in real processes: a qubrin-cli print killed at each stage of its
// run, and two print runs of one job started at the same moment. No value that reached the
// printer is ever printed again as a new value, and the ledger says what happened.
#include "PrintedSheets.h"

#include "Ledger.h"

#include <QProcess>

#include <cstdlib>
#include <set>

namespace {

namespace fs = std::filesystem;

std::string LedgerFile() {
    return std::getenv("QUBRIN_LEDGER");
}

// The scans of every page of a PDF file.
std::vector<std::string> ScansOfPdf(const fs::path& pdf, const fs::path& jobFile,
                                    const LabelFormat& format) {
    const int dpi = 203;
    std::string error;
    std::vector<std::string> all;
    for (const QImage& page : RasterisePdf(pdf, dpi, Raster::Bilevel, &error)) {
        const std::vector<std::string> scans =
            ScansOf(ScanCells(page, dpi, ReadSheetGrid(jobFile), format.decodeAs));
        for (const std::string& scan : scans)
            if (!scan.empty()) all.push_back(scan);
    }
    EXPECT_EQ(error, "");
    return all;
}

class LedgerRun : public ScratchTest {};

// The program killed (SIGKILL, as a crash or a power cut ends it) while it composes a long run,
// and right after its pages reached the PDF file, before anything else: the run stays reserved
// in the ledger, and the next run refuses the values, which may have been printed.
TEST_F(LedgerRun, AKilledRunLeavesItsValuesReservedAndTheNextRunRefusesThem) {
    struct Case {
        const char* stage;
        int pages;
        bool pdfWritten;
    } cases[] = {{"composing", 40, false}, {"handed-over", 2, true}};
    const LabelFormat& format = FormatNamed("Code 128");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const fs::path work = folder / c.stage;
        fs::create_directories(work);
        const fs::path jobFile = work / "Qubrin.cfg";
        ASSERT_NO_FATAL_FAILURE(WriteJobFile(jobFile, format, c.pages));
        const fs::path killedPdf = work / "killed.pdf";
        setenv("QUBRIN_TEST_KILL_AT", c.stage, 1);
        std::string output;
        const int status = RunProgram(
            QUBRIN_CLI_PATH, {"print", "--config", jobFile.string(), "--pdf", killedPdf.string()},
            &output);
        unsetenv("QUBRIN_TEST_KILL_AT");
        EXPECT_EQ(status, -1) << "the program was not killed: " << output;
        EXPECT_EQ(fs::exists(killedPdf), c.pdfWritten);
        if (c.pdfWritten) {
            EXPECT_EQ(ScansOfPdf(killedPdf, jobFile, format), format.ScansFrom(1, 60));
        }
        // The job file never learnt of the run; the ledger holds it as reserved.
        EXPECT_EQ(ReadJobFileState(jobFile).initialValue, 1);
        {
            TLedger ledger(LedgerFile());
            const std::vector<TRunSummary> open = ledger.OpenRuns();
            ASSERT_EQ(open.size(), 1u);
            EXPECT_EQ(open[0].FirstValue, "VORDA-0001");
            EXPECT_EQ(open[0].Labels, 30 * c.pages);
        }
        // The next run from the same file prints nothing and says why.
        const fs::path nextPdf = work / "next.pdf";
        const PrintOutcome next = PrintJobFile(jobFile, {"", nextPdf, 0});
        EXPECT_FALSE(next.ok);
        EXPECT_NE(next.messages.find("VORDA-0001 to VORDA-" +
                                     std::string(c.pages == 2 ? "0060" : "1200") +
                                     " were reserved on "),
                  std::string::npos)
            << next.messages;
        EXPECT_NE(next.messages.find("they may have been printed"), std::string::npos)
            << next.messages;
        EXPECT_FALSE(fs::exists(nextPdf));
        fs::remove(LedgerFile());
    }
}

// Two runs of copies of one job, started at the same moment with one ledger: every value is
// printed at most once across both; the run that comes second stops with the values named.
TEST_F(LedgerRun, TwoRunsAtOnceNeverPrintAValueTwice) {
    const LabelFormat& format = FormatNamed("Code 128");
    QProcess runs[2];
    fs::path jobs[2], pdfs[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path work = folder / ("copy-" + std::to_string(i));
        fs::create_directories(work);
        jobs[i] = work / "Qubrin.cfg";
        pdfs[i] = work / "labels.pdf";
        ASSERT_NO_FATAL_FAILURE(WriteJobFile(jobs[i], format, 3));
        runs[i].setProcessChannelMode(QProcess::MergedChannels);
    }
    for (int i = 0; i < 2; ++i)
        runs[i].start(QUBRIN_CLI_PATH, {"print", "--config", QString::fromStdString(jobs[i]),
                                        "--pdf", QString::fromStdString(pdfs[i])});
    std::set<std::string> printed;
    int succeeded = 0;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(runs[i].waitForFinished(120'000));
        const std::string output = runs[i].readAll().toStdString();
        if (runs[i].exitCode() == 0) {
            ++succeeded;
            for (const std::string& scan : ScansOfPdf(pdfs[i], jobs[i], format))
                EXPECT_TRUE(printed.insert(scan).second) << scan << " was printed twice";
        } else {
            EXPECT_EQ(runs[i].exitCode(), 1) << output;
            EXPECT_NE(output.find("VORDA-0001 to VORDA-0090 were "), std::string::npos) << output;
            EXPECT_FALSE(fs::exists(pdfs[i]));
        }
    }
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(printed.size(), 90u);
}

// A reprint of a range prints exactly those values, from the job as it was printed, and moves
// neither the job file nor the numbering.
TEST_F(LedgerRun, AReprintedRangeHoldsExactlyTheValuesAskedFor) {
    const LabelFormat& format = FormatNamed("Code 128");
    const fs::path jobFile = folder / "Qubrin.cfg";
    ASSERT_NO_FATAL_FAILURE(WriteJobFile(jobFile, format, 2));
    const PrintOutcome first = PrintJobFile(jobFile, {"", folder / "run.pdf", 0});
    ASSERT_TRUE(first.ok) << first.messages;
    ASSERT_EQ(ReadJobFileState(jobFile).initialValue, 61);
    // The job changes after the run: the reprint still prints the run's own job.
    ASSERT_NO_FATAL_FAILURE(WriteJobFile(jobFile, FormatNamed("Code 39"), 1));
    const auto jobBefore = ReadJobFileState(jobFile);

    const fs::path reprint = folder / "reprint.pdf";
    std::string output;
    ASSERT_EQ(RunProgram(QUBRIN_CLI_PATH,
                         {"reprint", "1", "--from", "VORDA-0029", "--to", "VORDA-0033", "--pdf",
                          reprint.string(), "--config", jobFile.string()},
                         &output),
              2)
        << "reprint takes no job file: " << output;
    ASSERT_EQ(RunProgram(QUBRIN_CLI_PATH,
                         {"reprint", "1", "--from", "VORDA-0029", "--to", "VORDA-0033", "--pdf",
                          reprint.string()},
                         &output),
              0)
        << output;
    // The sheet grid is the run's (the default job's), the same as the Code 128 job's.
    WriteJobFile(folder / "grid.cfg", format, 1);
    EXPECT_EQ(ScansOfPdf(reprint, folder / "grid.cfg", format), format.ScansFrom(29, 5));
    EXPECT_EQ(ReadJobFileState(jobFile).initialValue, jobBefore.initialValue);
    TLedger ledger(LedgerFile());
    const std::vector<TRunSummary> history = ledger.History(10);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].Kind, TRunKind::Reprint);
    EXPECT_EQ(history[0].State, TRunState::Printed);
    EXPECT_EQ(history[0].FirstValue, "VORDA-0029");
    EXPECT_EQ(history[0].LastValue, "VORDA-0033");
    EXPECT_EQ(ledger.Continuation({"Code 128", "VORDA-", 4, 1}),
              std::optional<TSeriesPosition>(TSeriesPosition{"VORDA-", 61}));
}

} // namespace
