// qubrin-cli print into PDF files: the run, its listing and summary, the job file continuing the
// numbering, and the runs that print nothing. (Printing through CUPS is the end-to-end suite's.)
#include "CliRun.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts "/Type /Page" with any blanks between; the lookahead skips "/Type /Pages", the page-tree
// node. Latin-1 maps each byte to one character, so binary parts of the file do not stop the
// search.
int PdfPages(const QByteArray& pdf) {
    return int(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

TEST(PrintCommand, PrintsIntoAPdfFileAndTheJobContinues) {
    Scratch s;
    // The name "labels" has no extension; the run writes labels.pdf.
    CliRun run = s.Run({"print", "--pdf", "labels", "--pages", "2", "--list"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    // --list prints one "page<TAB>value" line per label and then the summary: 2 pages of 30 labels
    // give 60 + 1 = 61 lines.
    ASSERT_EQ(lines.size(), 61u) << run.out;
    EXPECT_EQ(lines[0], "1\tVORDA-0001");
    EXPECT_EQ(lines[29], "1\tVORDA-0030");
    EXPECT_EQ(lines[30], "2\tVORDA-0031");
    EXPECT_EQ(lines[59], "2\tVORDA-0060");
    EXPECT_EQ(lines[60], "printed 2 pages, 60 labels, VORDA-0001 to VORDA-0060 into labels.pdf");
    EXPECT_EQ(PdfPages(s.Read("labels.pdf")), 2); // ".pdf" added to the name

    // The job file holds the continuation, and the page count given.
    EXPECT_EQ(s.Read("Qubrin.cfg").size(), 888);
    // The run started at 1 and used 60 values at increment 1, so the job continues at 61.
    EXPECT_EQ(s.Shown("initialValue"), "61");
    EXPECT_EQ(s.Shown("pageCount"), "2");
    EXPECT_EQ(Lines(s.Run({"values", "--count", "1"}).out), std::vector<std::string>{"VORDA-0061"});

    // --dpi is taken with --pdf; this run starts at 61, and 30 labels end at 90.
    run = s.Run({"print", "--pdf", "next.pdf", "--pages", "1", "--dpi", "203"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "printed 1 page, 30 labels, VORDA-0061 to VORDA-0090 into next.pdf\n");
    EXPECT_EQ(PdfPages(s.Read("next.pdf")), 1);
    EXPECT_EQ(s.Shown("initialValue"), "91");
}

// Each case starts from a fresh scratch job; the summary is compared whole and the job file read
// afterwards.
TEST(PrintCommand, EdgeRuns) {
    struct Case {
        const char* why;
        QStringList setUp;
        QStringList options;
        const char* summary;
        const char* initialString; // afterwards
        const char* initialValue;
    };
    // In the rollover case the 30 labels from 9990 end at 0020 under the next prefix, so the job
    // then holds L- and 21; the other two print no labels and leave VORDA- and 1.
    const Case cases[] = {
        {"page count 0 prints the one blank page",
         {},
         {"--pages", "0"},
         "printed 1 page, 0 labels into run.pdf",
         "VORDA-",
         "1"},
        {"rollover within the run is handed back",
         {"initialString=K-", "initialValue=9990"},
         {},
         "printed 1 page, 30 labels, K-9990 to L-0020 into run.pdf",
         "L-",
         "21"},
        {"Print Barcode off: texts only, the numbering stays",
         {"printBarcode=0"},
         {},
         "printed 1 page, 0 labels into run.pdf",
         "VORDA-",
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Scratch s;
        // An empty setUp still runs job set, which must succeed.
        ASSERT_EQ(s.Set(c.setUp).status, 0);
        const CliRun run = s.Run(QStringList{"print", "--pdf", "run.pdf"} + c.options);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, std::string(c.summary) + "\n");
        // Every case, even --pages 0 and the one without barcodes, gives exactly one page.
        EXPECT_EQ(PdfPages(s.Read("run.pdf")), 1);
        EXPECT_EQ(s.Shown("initialString"), c.initialString);
        EXPECT_EQ(s.Shown("initialValue"), c.initialValue);
    }
}

// The paper of a PDF's pages, in whole points, from its MediaBox: "283 x 142".
std::string PageSizeOf(const QByteArray& pdf) {
    // Matches only a MediaBox starting at 0 0; adding 0.5 before the int conversion rounds a
    // positive size to the nearest point: 100 mm = 283.46 pt gives 283, 50 mm = 141.73 pt gives
    // 142.
    const QRegularExpressionMatch box =
        QRegularExpression("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")
            .match(QString::fromLatin1(pdf));
    // A text, not a failure, so the EXPECT shows what was found.
    if (!box.hasMatch()) return "no MediaBox";
    return std::to_string(int(box.captured(1).toDouble() + 0.5)) + " x " +
           std::to_string(int(box.captured(2).toDouble() + 0.5));
}

TEST(PrintCommand, TakesThePaperThatTheWindowTakes) {
    // A custom page size in the job file: the window's start-up previews it, and so the print
    // run's pages are 100 x 50 mm, not the A4 of a preview document never set up.
    Scratch s;
    ASSERT_EQ(s.Set({"pageSize=Custom", "pageWidth=100", "pageHeight=50"}).status, 0);
    const CliRun run = s.Run({"print", "--pdf", "p.pdf"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(PageSizeOf(s.Read("p.pdf")), "283 x 142");
    // A named paper for comparison: A4.
    ASSERT_EQ(s.Set({"pageSize=A4"}).status, 0);
    ASSERT_EQ(s.Run({"print", "--pdf", "a4.pdf"}).status, 0);
    // A4's 210 x 297 mm are 595.28 x 841.89 pt, rounded to 595 x 842.
    EXPECT_EQ(PageSizeOf(s.Read("a4.pdf")), "595 x 842");
}

TEST(PrintCommand, ARunThatPrintedSucceedsWhateverTheNextRunFinds) {
    // The run printed, so its status is 0 and the job file keeps the continuation that it handed
    // back; what the preview of the next sheet finds wrong is a warning about the next run.
    struct Case {
        const char* why;
        QStringList setUp;
        const char* summary;
        const char* warning;
        const char* initialString; // afterwards
        const char* initialValue;
    };
    // In the first case 30 labels counting down from 29 by 1 end at 0, so the job holds -1; in the
    // second 9970 to 9999 are 30 labels and the job holds 10000, one digit more than 9999.
    const Case cases[] = {
        {"counting down into a negative value",
         {"format=EAN13", "initialString=12", "initialValue=29", "increment=-1"},
         "printed 1 page, 30 labels, 0000001200294 to 0000001200003 into run.pdf",
         "EAN13 must be integer value.",
         "12",
         "-1"},
        {"the last label is VORDA-9999",
         {"initialValue=9970"},
         "printed 1 page, 30 labels, VORDA-9970 to VORDA-9999 into run.pdf",
         "The length of 'Initial Value ' cannot longer than 'Length'.",
         "VORDA-",
         "10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Scratch s;
        ASSERT_EQ(s.Set(c.setUp).status, 0);
        const CliRun run = s.Run({"print", "--pdf", "run.pdf"});
        // Status 0 although err carries the warning: the labels were printed.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, std::string(c.summary) + "\n");
        EXPECT_EQ(run.err, "qubrin-cli print: warning: the next run cannot start: " +
                               std::string(c.warning) + "\n");
        EXPECT_EQ(PdfPages(s.Read("run.pdf")), 1);
        EXPECT_EQ(s.Shown("initialString"), c.initialString);
        EXPECT_EQ(s.Shown("initialValue"), c.initialValue);
        // The next run does not start, and prints nothing.
        const CliRun next = s.Run({"print", "--pdf", "next.pdf"});
        EXPECT_EQ(next.status, 1);
        EXPECT_EQ(next.err, std::string(c.warning) + "\n");
        EXPECT_FALSE(s.Exists("next.pdf"));
    }
}

TEST(PrintCommand, FailedRunPrintsNothingAndLeavesTheJobFile) {
    struct Case {
        const char* why;
        std::vector<QStringList> setUp;
        const char* pages;
        const char* message;
    };
    // 100001 is one page past the limit; 2147483647 is the largest int.
    const Case cases[] = {
        {"a rejected value",
         {{"format=EAN13"}, {"initialString=AB"}},
         "3",
         "EAN13 must be integer value."},
        {"Initial Value longer than Length",
         {{"length=2", "initialValue=100"}},
         "3",
         "The length of 'Initial Value ' cannot longer than 'Length'."},
        {"a label whose barcode would read another value",
         {{"format=Code 39", "initialString=Z-", "initialValue=0", "length=1"}},
         "1",
         "Label 11 (page 1) would read \"-1\" but shows \"[-1\": Code 39 has no \"[\". Nothing "
         "was printed."},
        {"more pages than a run may have",
         {{"pageCount=1"}},
         "100001",
         "A print run can have at most 100000 pages."},
        {"a page count near the int limit",
         {{"pageCount=1"}},
         "2147483647",
         "A print run can have at most 100000 pages."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Scratch s;
        // The set statuses are not asserted; the 888-byte check below shows a job file was
        // written.
        for (const QStringList& set : c.setUp)
            s.Set(set);
        const QByteArray before = s.Read("Qubrin.cfg");
        ASSERT_EQ(before.size(), 888);
        // --list is given, so an empty out shows that not even a listing line came before the
        // failure.
        const CliRun run = s.Run({"print", "--pdf", "never.pdf", "--pages", c.pages, "--list"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string(c.message) + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(s.Exists("never.pdf"));
        EXPECT_EQ(s.Read("Qubrin.cfg"), before); // the prefix is not lost, --pages not kept
    }
}

// Each is a fault in the print target or options, met before anything is printed: status 2, one
// error line with the command's prefix, job file unchanged, no x.pdf.
TEST(PrintCommand, TargetErrors) {
    struct Case {
        const char* why;
        QStringList setUp;
        QStringList options;
    };
    const Case cases[] = {
        {"an unknown printer", {}, {"--printer", "No Such Printer"}},
        {"a printer and a file", {}, {"--printer", "x", "--pdf", "x.pdf"}},
        {"dots for a printer", {}, {"--dpi", "300"}},
        {"the job's printer is the PDF file entry", {"printer=PDF file"}, {}},
        {"no printer installed, none chosen", {}, {}},
        {"a negative page count", {}, {"--pdf", "x.pdf", "--pages", "-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Scratch s;
        ASSERT_EQ(s.Set(c.setUp).status, 0);
        const QByteArray before = s.Read("Qubrin.cfg");
        // Only print and the case's options, so most cases name no target at all.
        const CliRun run = s.Run(QStringList{"print"} + c.options);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_TRUE(run.err.starts_with("qubrin-cli print: ")) << run.err;
        EXPECT_EQ(s.Read("Qubrin.cfg"), before);
        EXPECT_FALSE(s.Exists("x.pdf"));
    }
    // The message for an unknown printer names the ones there are.
    Scratch s;
    const CliRun run = s.Run({"print", "--printer", "No Such Printer"});
    // The listing depends on the machine's printers, so only its opening words are checked.
    EXPECT_NE(run.err.find("(installed: "), std::string::npos) << run.err;
}

} // namespace
