// The checks before printing: each case is composed as the preview composes it, every label's
// symbol is cut out of the page, rendered and read back with zxing-cpp, and the print run is
// tried into a PDF file. Where the check speaks, the scans show the fault that it prevents.
#include "Preflight.h"
#include "Decode.h"
#include "JobTestSupport.h"
#include "LabelJob.h"
#include "PageRenderer.h"
#include "TestLedger.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <set>

namespace {

using ZXing::BarcodeFormat;

struct Job : TLabelJob {
    explicit Job(IJobReporter& reporter) : TLabelJob(reporter) {
        LoadAtStart(std::filesystem::path("/nonexistent/Qubrin.cfg")); // the defaults
        OnLabelValue = [this](int, const std::string& v) { labels.push_back(v); };
    }
    std::vector<std::string> labels;
};

// What a scanner set for the symbology reads it as (an EAN-13 with a leading 0 is also a UPC-A).
ZXing::BarcodeFormat ScannedAs(TBarcodeType typ) {
    switch (typ) {
    case bcCode39:
        return BarcodeFormat::Code39;
    case bcCode93:
        return BarcodeFormat::Code93;
    case bcCode_2_5_interleaved:
        return BarcodeFormat::ITF;
    case bcCodeEAN8:
        return BarcodeFormat::EAN8;
    case bcCodeEAN13:
        return BarcodeFormat::EAN13;
    case bcCodeUPC_A:
        return BarcodeFormat::UPCA;
    default:
        return BarcodeFormat::Code128;
    }
}

// One composed symbol alone on white paper, at two dots per page pixel, read back.
std::string Scan(const TPageSymbol& composed, TBarcodeType typ) {
    TPageSymbol symbol = composed;
    symbol.Left = 20;
    symbol.Top = 10;
    int width = 0;
    for (const auto& e : symbol.Elements)
        width = std::max(width, e.x + e.w);
    TPage page{(width + 40) * 25.4 / 96, (symbol.Elements.front().h + 20) * 25.4 / 96, {symbol}};
    QImage image((width + 40) * 2, (symbol.Elements.front().h + 20) * 2, QImage::Format_RGB32);
    QPainter painter(&image);
    RenderPage(page, painter, {.Dpi = 192, .SnapToDots = true});
    painter.end();
    const auto found = DecodeImage(image, ScannedAs(typ));
    return found.empty() ? "(no read)" : found.front().bytes;
}

std::vector<std::string> ScanSheet(const TPage& page, TBarcodeType typ) {
    std::vector<std::string> scans;
    for (const auto& item : page.Items)
        if (const auto* s = std::get_if<TPageSymbol>(&item)) scans.push_back(Scan(*s, typ));
    return scans;
}

struct Case {
    const char* where;
    int format; // position in the Format list
    const char* prefix;
    const char* value;
    const char* increment;
    int length;
    const char* pages;
    const char* message; // nullptr: the run prints
    bool onFirstSheet;   // the preview warns with the message too
};

const Case Cases[] = {
    {"Code 39 rolls over into a character it lacks", 2, "Z-", "0", "1", 1, "1",
     "Label 11 (page 1) would read \"-1\" but shows \"[-1\": Code 39 has no \"[\".", true},
    {"Code 93 rolls over into a shift character", 3, "Z-", "90", "1", 2, "1",
     "Label 11 (page 1) cannot carry \"[-01\": Code 93 has no \"[\".", true},
    {"Code 128 with characters outside code set B", 0, "\xE4\x80-", "4", "1", 4, "1",
     "Label 1 (page 1) would read \"  -0004\" but shows \"\xE4\x80-0004\": Code 128 has no "
     "\"\xE4\".",
     true},
    {"EAN8 with a long prefix cuts the counter off", 6, "5901230", "1", "1", 4, "1",
     "Label 1 (page 1) would read \"59012306\" for the value \"59012300001\": EAN8 keeps only its "
     "first 7 digits.",
     true},
    {"UPC_A cuts the last counter digit", 7, "0360002914", "5", "1", 2, "1",
     "Label 1 (page 1) would read \"036000291407\" for the value \"036000291405\": UPC_A keeps "
     "only its first 11 digits.",
     true},
    {"the counter runs round to a value of the same sheet", 0, "VORDA-", "0", "1073741824", 11, "1",
     "Labels 1 and 5 (page 1) would both read \"VORDA-00000000000\".", true},
    {"the counter runs round to a value of the first page", 0, "VORDA-", "0", "134217728", 11, "2",
     "Labels 1 (page 1) and 33 (page 2) would both read \"VORDA-00000000000\".", false},
    {"Code 25 with an odd number of digits is padded", 4, "123", "1", "1", 4, "2", nullptr, false},
    {"the defaults", 0, "VORDA-", "1", "1", 4, "2", nullptr, false},
    {"a job that does not count repeats its value", 0, "VORDA-", "1", "0", 4, "2", nullptr, false},
    {"EAN13 padded, not cut", 5, "", "1", "1", 4, "1", nullptr, false},
};

using Preflight = ScratchFolder;

TEST_F(Preflight, EveryLabelReadsAsItsValueOrTheRunStopsBeforeItsFirstPage) {
    for (const Case& c : Cases) {
        RecordingReporter reporter;
        Job job(reporter);
        job.Controls.codeFormat.SetItemIndex(c.format);
        job.Controls.barcodeText.Text = c.prefix;
        job.Controls.value.Text = c.value;
        job.Controls.increment.Text = c.increment;
        job.Controls.SetLengthPosition(c.length);
        job.Controls.pageNo.Text = c.pages;

        // The preview composes the sheet as the design does and warns about it.
        ASSERT_TRUE(job.refreshClick()) << c.where;
        EXPECT_EQ(reporter.information,
                  c.onFirstSheet ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.where;
        const std::vector<std::string> scans =
            ScanSheet(job.PagePreview1.Page(0), job.Barcode1.GetTyp());
        ASSERT_EQ(scans.size(), job.labels.size()) << c.where;
        ASSERT_EQ(scans.size(), 30u) << c.where;
        const bool counts = std::string(c.increment) != "0";
        std::set<std::string> distinct(scans.begin(), scans.end());
        bool misread = false;
        for (std::size_t i = 0; i < scans.size(); ++i) {
            // The read-back that the check works out is what the scanner reads.
            const TSymbolReading model = ReadSymbol(job.Barcode1.GetTyp(), job.labels[i]);
            if (model.Readable)
                EXPECT_EQ(scans[i], model.Data) << c.where << ", label " << i + 1;
            else
                EXPECT_NE(scans[i], job.labels[i]) << c.where << ", label " << i + 1;
            misread |= scans[i] != job.labels[i];
        }
        if (c.onFirstSheet) {
            // Without the check these labels would print: one reads another value, or two
            // labels of a counting job read the same.
            EXPECT_TRUE(misread || distinct.size() < scans.size()) << c.where;
        } else {
            EXPECT_FALSE(misread) << c.where;
            EXPECT_EQ(distinct.size(), counts ? scans.size() : 1u) << c.where;
        }

        // The print run: refused before its first page, or printed.
        RecordingReporter runReporter;
        Job run(runReporter);
        run.Controls = job.Controls;
        const auto pdf = folder / "run.pdf";
        const auto result = run.printClick(TPrintTarget::IntoPdfFile(pdf));
        if (c.message) {
            EXPECT_FALSE(result.Printed) << c.where;
            EXPECT_EQ(runReporter.errors,
                      std::vector<std::string>{std::string(c.message) + " Nothing was printed."})
                << c.where;
            EXPECT_TRUE(run.labels.empty()) << c.where; // not one label composed
            EXPECT_FALSE(std::filesystem::exists(pdf)) << c.where;
            EXPECT_EQ(run.Controls.value.Text, c.value) << c.where; // nothing handed back
        } else {
            EXPECT_TRUE(result.Printed) << c.where;
            EXPECT_TRUE(runReporter.errors.empty()) << c.where;
            std::filesystem::remove(pdf);
        }
    }
}

// A run that starts further into a used sheet forms fewer values on its first page, and the
// check forms exactly those: Code 39 from Z-0 reaches the rollover into "[" at its 11th label.
TEST_F(Preflight, ChecksTheLabelsThatTheRunPrintsFromItsStartLabel) {
    struct StartCase {
        const char* start;
        const char* message; // nullptr: the run prints
    } const cases[] = {
        {"21", nullptr}, // ten labels: Z-0 to Z-9
        {"20", "Label 11 (page 1) would read \"-1\" but shows \"[-1\": Code 39 has no \"[\". "
               "Nothing was printed."},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.start);
        RecordingReporter reporter;
        Job job(reporter);
        job.Controls.codeFormat.SetItemIndex(2); // Code 39
        job.Controls.barcodeText.Text = "Z-";
        job.Controls.value.Text = "0";
        job.Controls.SetLengthPosition(1);
        job.Controls.pageNo.Text = "1";
        job.Controls.startLabel.Text = c.start;
        const auto pdf = folder / "run.pdf";
        const auto result = job.printClick(TPrintTarget::IntoPdfFile(pdf));
        EXPECT_EQ(result.Printed, c.message == nullptr);
        EXPECT_EQ(reporter.errors,
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        std::filesystem::remove(pdf);
    }
}

// The ledger reserves the values that the check formed: they must be the values the pages
// compose, in their order, and the continuation the run hands back.
TEST_F(Preflight, TheValuesFormedByTheCheckAreThoseThePagesCompose) {
    struct FormedCase {
        const char* what;
        int format;
        const char* prefix;
        const char* increment;
        int length;
        const char* pages;
        const char* start;
        bool printBarcode;
    } const cases[] = {
        {"the defaults on two pages", 0, "VORDA-", "1", 4, "2", "1", true},
        {"from the start label on", 0, "VORDA-", "1", 4, "2", "25", true},
        {"the prefix rolls over", 0, "Z-", "3", 1, "1", "1", true},
        {"counting down", 0, "D-", "-7", 3, "1", "1", true},
        {"a job that does not count", 0, "SAME-", "0", 4, "1", "1", true},
        {"EAN13 gains its padding and check digit", 5, "40", "1", 4, "1", "1", true},
        {"Code 25 gains its leading 0", 4, "123", "1", 4, "1", "1", true},
        {"no barcode: no values", 0, "VORDA-", "1", 4, "1", "1", false},
    };
    for (const FormedCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseFreshTestLedger();
        RecordingReporter reporter;
        Job job(reporter);
        job.Controls.codeFormat.SetItemIndex(c.format);
        job.Controls.barcodeText.Text = c.prefix;
        job.Controls.value.Text = "1";
        job.Controls.increment.Text = c.increment;
        job.Controls.SetLengthPosition(c.length);
        job.Controls.pageNo.Text = c.pages;
        job.Controls.startLabel.Text = c.start;
        job.Controls.printBarcode.Checked = c.printBarcode;
        ASSERT_TRUE(job.refreshClick()) << testing::PrintToString(reporter.errors);

        TBarcodeSymbol symbol;
        symbol.SetTyp(job.Barcode1.GetTyp());
        TValueSequence started(symbol, reporter);
        ASSERT_TRUE(started.Start(job.Settings, job.Controls.codeFormat.ItemIndex));
        const TPreflightScope scope{job.Settings.pageCount, c.printBarcode,
                                    TValueSequence::TCommand::PrintRun, job.RunStart()};
        TFormedRun formed;
        ASSERT_EQ(FindMisreadLabel(started, job.Barcode1, job.Settings, scope, &formed), "");
        // A reprint's labels: the first five, continuing after them; the check goes on.
        TPreflightScope firstFive = scope;
        firstFive.Labels = 5;
        TFormedRun five;
        ASSERT_EQ(FindMisreadLabel(started, job.Barcode1, job.Settings, firstFive, &five), "");

        std::vector<std::string> composed;
        job.OnPrintRunLabel = [&](int, const std::string& value) { composed.push_back(value); };
        const auto result = job.printClick(TPrintTarget::IntoPdfFile(folder / "run.pdf"));
        ASSERT_TRUE(result.Printed) << testing::PrintToString(reporter.errors);
        EXPECT_EQ(formed.Values, composed);
        EXPECT_EQ(formed.NextPrefix, result.NextPrefix);
        EXPECT_EQ(formed.NextCounter, result.NextCounter);
        if (!c.printBarcode) {
            EXPECT_TRUE(composed.empty());
            continue;
        }
        ASSERT_GE(composed.size(), 6u);
        EXPECT_EQ(five.Values, std::vector<std::string>(composed.begin(), composed.begin() + 5));
        // Where the sixth label's value is formed from.
        TValueSequence sixth(started, symbol, reporter);
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(sixth.NextValue(TValueSequence::TCommand::PrintRun));
            sixth.Advance();
        }
        EXPECT_EQ(five.NextPrefix, sixth.Prefix());
        EXPECT_EQ(five.NextCounter, sixth.Counter());
    }
}

TEST_F(Preflight, Code25TextAndBarsAgreeOnlyWithThePadding) {
    RecordingReporter reporter;
    Job job(reporter);
    job.Controls.codeFormat.SetItemIndex(4);
    job.Controls.barcodeText.Text = "123";
    ASSERT_TRUE(job.refreshClick());
    ASSERT_EQ(job.labels.front(), "01230001");
    ASSERT_EQ(job.labels.back(), "01230030");
    // The published encoder, given the unpadded values, pairs the digits and drops the last:
    // the thirty labels 1230001 to 1230030 would read only four values.
    std::set<std::string> unpadded;
    for (int n = 1; n <= 30; ++n) {
        TBarcodeSymbol symbol;
        symbol.SetTyp(bcCode_2_5_interleaved);
        symbol.SetHeight(37);
        symbol.SetText(std::to_string(1230000 + n));
        TPage page;
        TPageCanvas canvas(page);
        symbol.DrawBarcode(canvas);
        ASSERT_EQ(page.Items.size(), 1u);
        unpadded.insert(Scan(std::get<TPageSymbol>(page.Items.front()), bcCode_2_5_interleaved));
    }
    EXPECT_EQ(unpadded, (std::set<std::string>{"123000", "123001", "123002", "123003"}));
}

} // namespace
