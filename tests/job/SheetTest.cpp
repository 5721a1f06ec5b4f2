// The preview sheet and the print run on the page model, and print runs into real PDF files.
#include "FormatList.h"
#include "JobTestSupport.h"
#include "LabelJob.h"
#include "TestLedger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The job starts from its defaults and records nothing until Record is called, so a test can
// attach its own OnLabelValue instead. After Record, labels holds the page and the value of every
// label passed to OnLabelValue, by previews and print runs alike.
struct Job : TLabelJob {
    explicit Job(IJobReporter& reporter) : TLabelJob(reporter) {
        LoadAtStart(std::filesystem::path("/nonexistent/Qubrin.cfg")); // the defaults
    }
    std::vector<std::pair<int, std::string>> labels;
    void Record() {
        OnLabelValue = [this](int page, const std::string& v) { labels.push_back({page, v}); };
    }
};

// Returns the n-th symbol among the page's items, counting only TPageSymbol alternatives in item
// order; n = 0 gives the first one. It returns null when the page holds n or fewer symbols.
const TPageSymbol* SymbolAt(const TPage& page, std::size_t n) {
    std::size_t seen = 0;
    for (const auto& item : page.Items)
        if (const auto* s = std::get_if<TPageSymbol>(&item))
            if (seen++ == n) return s;
    return nullptr;
}

// Counts the items whose variant alternative has the given index. The tests use 1 for text lines
// and 2 for symbols.
std::size_t Count(const TPage& page, std::size_t index) {
    std::size_t n = 0;
    for (const auto& item : page.Items)
        n += item.index() == index;
    return n;
}

using Sheet = ScratchFolder;

// The same setUp runs on three fresh jobs: one previews, one prints into a PDF while recording
// OnPrintRunLabel, and one lists values. Without a count, PreviewValues must list exactly what the
// preview composed. Given the printed count, it must list exactly what the run printed. The cases
// cover start 8, which leaves 7 cells empty, a K-9990 run across a rollover, a row cut at the
// page's edge, and format 5 (EAN13).
TEST_F(Sheet, ListedValuesAreThoseThatThePreviewAndThePrintRunCompose) {
    // Listed without a count: the preview's sheet, after the cells that the start leaves empty;
    // with a count: on into the pages of a print run.
    struct Case {
        const char* why;
        const char *columns, *rows, *start, *pages, *prefix, *value;
        int format;
    } cases[] = {
        {"the default sheet", "3", "10", "1", "2", "VORDA-", "1", 0},
        {"from label 8, through a rollover", "3", "4", "8", "3", "K-", "9990", 0},
        {"a row stopped at the page's edge", "5", "2", "3", "2", "R", "1", 0},
        {"EAN13 shaping", "2", "3", "2", "2", "590", "7", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        UseFreshTestLedger();
        RecordingReporter reporter;
        // A failing ASSERT inside this lambda returns only from the lambda. The test goes on, and
        // its later expectations report the mismatch.
        auto setUp = [&c](Job& job) {
            TJobControls& k = job.Controls;
            k.col.Text = c.columns;
            k.row.Text = c.rows;
            k.startLabel.Text = c.start;
            k.pageNo.Text = c.pages;
            k.barcodeText.Text = c.prefix;
            k.value.Text = c.value;
            k.codeFormat.SetItemIndex(c.format);
            ASSERT_TRUE(job.GatherJobSettings());
        };
        Job preview(reporter);
        setUp(preview);
        preview.Record();
        ASSERT_TRUE(preview.refreshClick());
        std::vector<std::string> previewed;
        for (const auto& [page, value] : preview.labels)
            previewed.push_back(value);

        Job printer(reporter);
        setUp(printer);
        std::vector<std::string> printed;
        printer.OnPrintRunLabel = [&printed](int, const std::string& v) { printed.push_back(v); };
        ASSERT_TRUE(printer.printClick(TPrintTarget::IntoPdfFile(folder / "run.pdf")).Printed);

        // Each pass builds a new job, so both listings start from the same numbering rather than
        // from where an earlier job left it.
        for (const auto& [count, expected] :
             {std::pair{std::optional<std::int64_t>(), previewed},
              std::pair{std::optional<std::int64_t>(printed.size()), printed}}) {
            Job listing(reporter);
            setUp(listing);
            std::vector<std::string> listed;
            ASSERT_TRUE(listing.PreviewValues(
                count, [&listed](const std::string& v) { listed.push_back(v); }));
            EXPECT_EQ(listed, expected);
        }
        EXPECT_TRUE(reporter.information.empty());
        EXPECT_TRUE(reporter.errors.empty());
    }
}

// An EAN8 prefix with letters is refused with one information message, and the Initial String box
// is emptied. The reporter's focus count is 1 except on the first preview before the window shows.
// A print run focuses the box even when WindowShowing is false.
TEST_F(Sheet, ARejectedValueEmptiesTheInitialStringBoxFocusedOnlyWhereTheWindowShows) {
    struct Case {
        const char* why;
        bool windowShowing, print;
        int focused;
    } cases[] = {
        {"the first preview, before the window shows", false, false, 0},
        {"a preview in the window", true, false, 1},
        {"a print run", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RecordingReporter reporter;
        Job job(reporter);
        job.WindowShowing = c.windowShowing;
        job.Controls.codeFormat.SetItemIndex(6); // EAN8
        job.Controls.barcodeText.Text = "ABC";
        if (c.print)
            EXPECT_FALSE(job.printClick(TPrintTarget::IntoPdfFile(folder / "never.pdf")).Printed);
        else
            EXPECT_FALSE(job.refreshClick());
        ASSERT_FALSE(reporter.information.empty());
        EXPECT_EQ(reporter.information[0], "EAN8 must be integer value.");
        EXPECT_EQ(job.Controls.barcodeText.Text, "");
        EXPECT_EQ(reporter.focusCount, c.focused);
    }
}

// The default sheet is a 3 × 10 grid, so the preview composes 30 labels from VORDA-0001 to
// VORDA-0030. Each label has one symbol and three text items, and each symbol's single caption
// carries that label's value.
TEST_F(Sheet, DefaultSheetHasThirtyLabelsInGridOrder) {
    RecordingReporter reporter;
    Job job(reporter);
    job.Record();
    ASSERT_TRUE(job.refreshClick());
    const TPage& page = job.PagePreview1.Page(0);
    EXPECT_EQ(Count(page, 2), 30u);     // symbols
    EXPECT_EQ(Count(page, 1), 30u * 3); // three text lines per label
    ASSERT_EQ(job.labels.size(), 30u);
    EXPECT_EQ(job.labels.front().second, "VORDA-0001");
    EXPECT_EQ(job.labels.back().second, "VORDA-0030");
    // The code text belongs to its symbol.
    for (std::size_t n = 0; n < 30; ++n) {
        ASSERT_NE(SymbolAt(page, n), nullptr);
        ASSERT_EQ(SymbolAt(page, n)->Captions.size(), 1u);
        EXPECT_EQ(SymbolAt(page, n)->Captions[0].Text.Text, job.labels[n].second);
    }
    // Cell (0, 0): the symbol at 15 mm from the left and 25 mm from the top.
    EXPECT_EQ(SymbolAt(page, 0)->Left, 56);
    EXPECT_EQ(SymbolAt(page, 0)->Top, 94);
    // Cell (9, 2) starts at x 136, y 258 mm: its symbol at 141 and 268 mm.
    EXPECT_EQ(SymbolAt(page, 29)->Left, 532); // 141 mm = 532.9 px
    EXPECT_EQ(SymbolAt(page, 29)->Top, 1012); // 268 mm = 1012.9 px
    // The symbol is 10 mm × 1123 / 297 = 37 px high.
    EXPECT_EQ(job.Barcode1.GetHeight(), 37);
    EXPECT_EQ(SymbolAt(page, 0)->Elements.front().h, 37);
    // The first label's picture: the symbol's width + 5 by the cell's 102 pixels.
    EXPECT_EQ(job.barcodeImage.Width(), job.Barcode1.GetWidth() + 5);
    // The cell's height in pixels is 27 mm × 1123 / 297 = 102.1, which gives 102.
    EXPECT_EQ(job.barcodeImage.Height(), 102);
    EXPECT_EQ(job.barcodeImage.Pixels(0, 0), clBlack); // the start character's first bar
    // The preview must have ended its update once the refresh returns.
    EXPECT_FALSE(job.PagePreview1.IsUpdating());
    EXPECT_EQ(job.PagePreview1.GetPaperSize(), A4);
}

// A cell starts at x = column × cell width + left margin. A row stops at the first cell that
// starts past the page's width, and only a start strictly greater stops it, so 10 + 200 = 210 is
// still composed. Empty grids compose nothing and leave the barcode picture 0 pixels wide. A
// million by a million cells of width 0 are cut at 5000.
TEST_F(Sheet, GridStopRule) {
    struct Case {
        const char* where;
        const char* columns;
        const char* cellWidth;
        const char* leftMargin;
        const char* rows;
        std::size_t labels;
    } cases[] = {
        {"5 columns of 63 mm: column 4 starts at 262 > 210", "5", "63", "10", "2", 8},
        {"a cell starting exactly on the page's edge is composed", "2", "200", "10", "1", 2},
        {"rows 0: an empty page", "3", "63", "10", "0", 0},
        {"columns 0: an empty page", "0", "63", "10", "10", 0},
        {"first column beyond the page", "3", "63", "300", "10", 0},
        {"cells of width 0 and huge counts are cut", "1000000", "0", "10", "1000000", 5000},
    };
    for (const auto& c : cases) {
        RecordingReporter reporter;
        Job job(reporter);
        job.Record();
        job.Controls.col.Text = c.columns;
        job.Controls.cellWidth.Text = c.cellWidth;
        job.Controls.leftMargin.Text = c.leftMargin;
        job.Controls.row.Text = c.rows;
        job.Controls.length.Text = "7";
        job.refreshClick();
        EXPECT_EQ(job.labels.size(), c.labels) << c.where;
        if (c.labels == 0) {
            EXPECT_EQ(job.barcodeImage.Width(), 0) << c.where;
        }
    }
    // With 4 columns composed a row, the counter grows by 4 a row.
    RecordingReporter reporter;
    Job job(reporter);
    job.Record();
    job.Controls.col.Text = "5";
    job.refreshClick();
    EXPECT_EQ(job.labels[4].second, "VORDA-0005");
    EXPECT_EQ(SymbolAt(job.PagePreview1.Page(0), 4)->Left,
              SymbolAt(job.PagePreview1.Page(0), 0)->Left);
}

// With printBarcode off the page holds no symbols, only 30 × 3 text items, and the barcode picture
// is empty. The two previews in a row must give the same item count and an identical picture, so a
// preview replaces the page rather than adding to it. A custom size typed and previewed reaches
// the preview's page at 100 × 50 mm.
TEST_F(Sheet, SwitchesAndRepeatedPreviews) {
    RecordingReporter reporter;
    Job job(reporter);
    job.Controls.printBarcode.Checked = false;
    job.refreshClick();
    EXPECT_EQ(Count(job.PagePreview1.Page(0), 2), 0u);
    EXPECT_EQ(Count(job.PagePreview1.Page(0), 1), 90u);
    EXPECT_EQ(job.barcodeImage.Width(), 0);

    job.Controls.printBarcode.Checked = true;
    job.Controls.printString.Checked = false;
    job.Controls.displayText.Checked = false;
    job.displayTextClick();
    job.refreshClick();
    EXPECT_EQ(Count(job.PagePreview1.Page(0), 1), 0u);
    const std::size_t items = job.PagePreview1.Page(0).Items.size();
    const QImage first = job.barcodeImage.Image();
    job.refreshClick();
    EXPECT_EQ(job.PagePreview1.Page(0).Items.size(), items);
    EXPECT_EQ(job.barcodeImage.Image(), first);

    job.Controls.pageSize.SetItemIndex(CustomPageSizeIndex);
    job.Controls.pageWidth.Text = "100";
    job.Controls.pageHeight.Text = "50";
    job.refreshClick();
    EXPECT_DOUBLE_EQ(job.PagePreview1.GetPageWidth(puMillimeters), 100);
    EXPECT_DOUBLE_EQ(job.PagePreview1.GetPageHeight(puMillimeters), 50);
}

// A stop makes refreshClick return false, with exactly one information message and no labels
// composed. The preview must still end its update. Code 39 accepts a lower-case prefix and
// composes all 30 labels.
TEST_F(Sheet, StopsWithTheirMessages) {
    struct Case {
        const char* where;
        int format;
        const char* initialString;
        const char* value;
        const char* message;
        std::size_t labels;
    } cases[] = {
        {"Initial Value longer than Length", 0, "VORDA-", "12345",
         "The length of 'Initial Value ' cannot longer than 'Length'.", 0},
        {"EAN8 with letters", 6, "ABC", "1", "EAN8 must be integer value.", 0},
        {"Code 25 with a letter", 4, "A1", "1", "bcCode_2_5_interleaved must be integer value.", 0},
        // Code 39's first label encodes; "Barcode must be numeric" cannot happen there.
        {"Code 39 takes anything", 2, "abc-", "1", nullptr, 30},
    };
    for (const auto& c : cases) {
        RecordingReporter reporter;
        Job job(reporter);
        job.Record();
        job.Controls.codeFormat.SetItemIndex(c.format);
        job.Controls.barcodeText.Text = c.initialString;
        job.Controls.value.Text = c.value;
        EXPECT_EQ(job.refreshClick(), c.message == nullptr) << c.where;
        if (c.message) {
            ASSERT_EQ(reporter.information.size(), 1u) << c.where;
            EXPECT_EQ(reporter.information[0], c.message) << c.where;
        }
        EXPECT_EQ(job.labels.size(), c.labels) << c.where;
        EXPECT_FALSE(job.PagePreview1.IsUpdating()) << c.where;
    }
}

// A run of 2 pages composes labels 1 to 60 on pages 0 and 1. The preview of the next sheet then
// adds 30 more, starting at 61. The value box moves to 61, so the next run continues the
// numbering, and the prefix stays.
TEST_F(Sheet, PrintRunContinuesTheNumbering) {
    RecordingReporter reporter;
    Job job(reporter);
    job.Record();
    job.Controls.pageNo.Text = "2";
    const auto result = job.printClick(TPrintTarget::IntoPdfFile(folder / "labels.pdf"));
    ASSERT_TRUE(result.Printed) << (reporter.errors.empty() ? "" : reporter.errors[0]);
    EXPECT_EQ(result.Labels, 60);
    EXPECT_EQ(result.FirstValue, "VORDA-0001");
    EXPECT_EQ(result.LastValue, "VORDA-0060");
    ASSERT_EQ(job.labels.size(), 90u); // 60 printed, then the preview of the next sheet
    EXPECT_EQ(job.labels[29], (std::pair<int, std::string>{0, "VORDA-0030"}));
    EXPECT_EQ(job.labels[30], (std::pair<int, std::string>{1, "VORDA-0031"}));
    EXPECT_EQ(job.labels[60].second, "VORDA-0061");
    EXPECT_EQ(job.Controls.value.Text, "61");
    EXPECT_EQ(job.Controls.barcodeText.Text, "VORDA-");
    EXPECT_GT(std::filesystem::file_size(folder / "labels.pdf"), 1000u);
}

// The cases trace the counter. K-9990 prints K-9990 to K-9999 (10 labels), then rolls over to
// L-0001 to L-0020 (20 labels), so the box shows L- and 21. From 9970, 30 labels end at 9999 and
// the box moves to 10000. That no longer fits Length 4, so the preview after the run reports it
// even though the run printed. Code 39 writes the prefix back in upper case. A page count of 0
// prints a blank page with no last value and the numbering unchanged.
TEST_F(Sheet, PrintRunEdgeCases) {
    struct Case {
        const char* where;
        int format;
        const char* initialString;
        const char* value;
        const char* pages;
        const char* boxStringAfter;
        const char* boxValueAfter;
        const char* lastValue;
        const char* message; // shown by the preview that follows
    } cases[] = {
        {"rollover", 0, "K-", "9990", "1", "L-", "21", "L-0020", nullptr},
        {"ends exactly at 9999", 0, "VORDA-", "9970", "1", "VORDA-", "10000", "VORDA-9999",
         "The length of 'Initial Value ' cannot longer than 'Length'."},
        {"Code 39 upper-cases", 2, "abc-", "1", "1", "ABC-", "31", "ABC-0030", nullptr},
        {"page count 0 prints a blank page", 0, "VORDA-", "1", "0", "VORDA-", "1", "", nullptr},
    };
    for (const auto& c : cases) {
        RecordingReporter reporter;
        Job job(reporter);
        job.Controls.codeFormat.SetItemIndex(c.format);
        job.Controls.barcodeText.Text = c.initialString;
        job.Controls.value.Text = c.value;
        job.Controls.pageNo.Text = c.pages;
        const auto result = job.printClick(TPrintTarget::IntoPdfFile(folder / "run.pdf"));
        EXPECT_TRUE(result.Printed) << c.where;
        EXPECT_EQ(job.Controls.barcodeText.Text, c.boxStringAfter) << c.where;
        EXPECT_EQ(job.Controls.value.Text, c.boxValueAfter) << c.where;
        EXPECT_EQ(result.LastValue, c.lastValue) << c.where;
        EXPECT_EQ(reporter.information.size(), c.message ? 1u : 0u) << c.where;
        if (c.message && !reporter.information.empty()) {
            EXPECT_EQ(reporter.information[0], c.message) << c.where;
        }
        EXPECT_TRUE(std::filesystem::exists(folder / "run.pdf")) << c.where;
        std::filesystem::remove(folder / "run.pdf");
    }
}

// Code 25 with the prefix A1 is refused before any page is composed. The error names the label,
// its page, the full value A1 + 0001 and the letter, and says nothing was printed. No file is
// created, and the prefix and the value are left as they were. An EAN13 prefix with a letter is
// reported as information rather than as an error, and the box is emptied.
TEST_F(Sheet, FailedPrintRunPrintsNothingAndHandsNothingBack) {
    // Code 25 values are not checked for digits as a print run forms them: the check before the
    // first page finds the letter.
    RecordingReporter reporter;
    Job job(reporter);
    job.Controls.codeFormat.SetItemIndex(4);
    job.Controls.barcodeText.Text = "A1";
    job.Controls.pageNo.Text = "3";
    const auto result = job.printClick(TPrintTarget::IntoPdfFile(folder / "never.pdf"));
    EXPECT_FALSE(result.Printed);
    ASSERT_EQ(reporter.errors.size(), 1u);
    EXPECT_EQ(reporter.errors[0], "Label 1 (page 1) cannot carry \"A10001\": Code 25 has no "
                                  "\"A\". Nothing was printed.");
    EXPECT_FALSE(std::filesystem::exists(folder / "never.pdf"));
    EXPECT_EQ(job.Controls.value.Text, "1");
    EXPECT_EQ(job.Controls.barcodeText.Text, "A1");
    EXPECT_FALSE(job.PagePreview1.IsUpdating());
    // A rejected EAN13 value: its message, the box emptied, nothing printed.
    RecordingReporter reporter2;
    Job ean(reporter2);
    ean.Controls.codeFormat.SetItemIndex(5);
    ean.Controls.barcodeText.Text = "12X";
    EXPECT_FALSE(ean.printClick(TPrintTarget::IntoPdfFile(folder / "never.pdf")).Printed);
    EXPECT_EQ(reporter2.information, std::vector<std::string>{"EAN13 must be integer value."});
    EXPECT_EQ(ean.Controls.barcodeText.Text, "");
    EXPECT_FALSE(std::filesystem::exists(folder / "never.pdf"));
}

// With 3 pages the run composes 90 labels, and the preview after it composes 30, for 120 in all.
// PageCount stays at 1 throughout the run, and for its 90 labels the preview's page keeps the item
// count of the earlier preview.
TEST_F(Sheet, PrintRunKeepsOnlyThePageBeingComposed) {
    RecordingReporter reporter;
    Job job(reporter);
    job.Controls.pageNo.Text = "3";
    ASSERT_TRUE(job.refreshClick());
    const std::size_t previewItems = job.PagePreview1.Page(0).Items.size();
    std::vector<int> held;               // pages held while each label is composed
    std::vector<std::size_t> shownItems; // what the preview's page holds meanwhile
    job.OnLabelValue = [&](int, const std::string&) {
        held.push_back(job.PagePreview1.PageCount());
        shownItems.push_back(job.PagePreview1.Page(0).Items.size());
    };
    ASSERT_TRUE(job.printClick(TPrintTarget::IntoPdfFile(folder / "run.pdf")).Printed);
    EXPECT_EQ(held.size(), 120u); // 90 of the run, 30 of the preview after it
    EXPECT_EQ(std::count(held.begin(), held.end(), 1), long(held.size()));
    // The run composes its pages elsewhere: the preview keeps the last preview's whole sheet
    // until the preview after the run rebuilds it.
    ASSERT_EQ(shownItems.size(), 120u);
    EXPECT_EQ(std::count(shownItems.begin(), shownItems.begin() + 90, previewItems), 90);
}

// A reporter whose user cancels the print run when a given number of pages is composed.
struct CancellingReporter : RecordingReporter {
    // The page count at which to cancel. With 0, no page of these runs cancels, because progress
    // starts at 1.
    int cancelAt = 0;
    std::vector<int> progress;
    // Records each progress call and returns false, which cancels, only when pagesDone equals
    // cancelAt.
    bool PrintProgress(int pagesDone, int) override {
        progress.push_back(pagesDone);
        return pagesDone != cancelAt;
    }
};

// A cancel at page 2 stops after progress 1 and 2, even on the last page. Page counts over 100000
// are refused before any progress call, and so is a count at the int limit. After each case, a
// one-page run starts from VORDA-0001, which shows that the failed run consumed no values.
TEST_F(Sheet, RunsThatPrintNothing) {
    // Each run ends before anything reaches the printer: no file, the numbering where it was,
    // and the pages of the job file's page count untouched.
    struct Case {
        const char* why;
        const char* pages;
        int cancelAt;
        std::vector<int> progress;
        std::vector<std::string> information, errors;
    } cases[] = {
        {"cancelled on page 2 of 3",
         "3",
         2,
         {1, 2},
         {"The print run was cancelled; nothing was printed."},
         {}},
        {"cancelled on the last page",
         "2",
         2,
         {1, 2},
         {"The print run was cancelled; nothing was printed."},
         {}},
        {"more pages than a run may have",
         "100001",
         0,
         {},
         {},
         {"A print run can have at most 100000 pages."}},
        {"a page count at the int limit",
         "2147483647",
         0,
         {},
         {},
         {"A print run can have at most 100000 pages."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // UseFreshTestLedger runs anew for each case.
        UseFreshTestLedger(); // every case prints the same job
        CancellingReporter reporter;
        reporter.cancelAt = c.cancelAt;
        Job job(reporter);
        job.Controls.pageNo.Text = c.pages;
        const auto result = job.printClick(TPrintTarget::IntoPdfFile(folder / "never.pdf"));
        EXPECT_FALSE(result.Printed);
        EXPECT_EQ(reporter.progress, c.progress);
        EXPECT_EQ(reporter.information, c.information);
        EXPECT_EQ(reporter.errors, c.errors);
        EXPECT_FALSE(std::filesystem::exists(folder / "never.pdf"));
        EXPECT_EQ(job.Controls.value.Text, "1");
        EXPECT_EQ(job.Controls.barcodeText.Text, "VORDA-");
        EXPECT_EQ(job.Controls.pageNo.Text, c.pages);
        EXPECT_FALSE(job.PagePreview1.IsUpdating());
        // The next run prints from the first value.
        job.Controls.pageNo.Text = "1";
        reporter.cancelAt = 0;
        const auto next = job.printClick(TPrintTarget::IntoPdfFile(folder / "never.pdf"));
        ASSERT_TRUE(next.Printed);
        EXPECT_EQ(next.FirstValue, "VORDA-0001");
        EXPECT_TRUE(std::filesystem::exists(folder / "never.pdf"));
        std::filesystem::remove(folder / "never.pdf");
    }
}

TEST_F(Sheet, APrintRunDoesNotStartOnATextThatDoesNotConvert) {
    // The preview goes on with the values gathered before; a print run must not: it would print
    // pages of the previous value and page count.
    struct Case {
        const char* why;
        // A pointer to member picks which box of the job's controls each case spoils.
        TEditControl TJobControls::*box;
        const char* text;
        const char* message;
    } cases[] = {
        {"Initial Value", &TJobControls::value, "12a", "'12a' is not a valid integer value."},
        {"a margin after the page count", &TJobControls::topMargin, "1,5x",
         "'1,5x' is not a valid floating point value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RecordingReporter reporter;
        Job job(reporter);
        job.Record();
        // This preview gathers good values; a later failing conversion must not fall back on them
        // for a print run.
        ASSERT_TRUE(job.refreshClick()); // the last good values: Initial Value 1, one page
        job.labels.clear();
        job.Controls.pageNo.Text = "1";
        (job.Controls.*c.box).Text = c.text;
        // The run is refused before any label is composed, with the conversion message as its only
        // error, and no file is written. The spoiled text stays in its box so the user can correct
        // it.
        const auto result = job.printClick(TPrintTarget::IntoPdfFile(folder / "never.pdf"));
        EXPECT_FALSE(result.Printed);
        EXPECT_EQ(reporter.errors, std::vector<std::string>{c.message});
        EXPECT_TRUE(job.labels.empty()); // nothing composed
        EXPECT_FALSE(std::filesystem::exists(folder / "never.pdf"));
        EXPECT_EQ((job.Controls.*c.box).Text, c.text);
        // The preview reports the same and goes on, as the design has it.
        reporter.errors.clear();
        // The preview reports the same message but still composes 30 labels, using the values it
        // gathered before.
        EXPECT_TRUE(job.refreshClick());
        EXPECT_EQ(reporter.errors, std::vector<std::string>{c.message});
        EXPECT_EQ(job.labels.size(), 30u);
    }
}

TEST_F(Sheet, NoPrinterChosenPrintsNothing) {
    RecordingReporter reporter;
    Job job(reporter);
    // An empty printer list with index -1 stands for no printer chosen. The run is refused with an
    // information message and the numbering stays at 1.
    job.Controls.printer.Items.clear();
    job.Controls.printer.ItemIndex = -1;
    EXPECT_FALSE(job.printClick(TPrintTarget::OnPrinter(job.SelectedPrinter())).Printed);
    EXPECT_EQ(reporter.information, std::vector<std::string>{"No printer is selected."});
    EXPECT_EQ(job.Controls.value.Text, "1");
}

// The width typed after the preview, 150, does not reach this run, which keeps the 100 × 50 mm
// that the preview gathered. The preview after the run does gather 150. In points, 100 mm is 100 /
// 25.4 × 72 = 283.46, written 283, and 50 mm is 141.73, written 142.
TEST_F(Sheet, CustomSizeTypedWithoutAPreviewDoesNotReachThePrint) {
    RecordingReporter reporter;
    Job job(reporter);
    job.Controls.pageSize.SetItemIndex(CustomPageSizeIndex);
    job.pageSizeChange();
    job.Controls.pageWidth.Text = "100";
    job.Controls.pageHeight.Text = "50";
    job.refreshClick();
    job.Controls.pageWidth.Text = "150";
    ASSERT_TRUE(job.printClick(TPrintTarget::IntoPdfFile(folder / "custom.pdf")).Printed);
    EXPECT_DOUBLE_EQ(job.PagePreview1.GetPageWidth(puMillimeters), 150); // the preview after it
    // The printed page kept 100 × 50 mm: 283 × 142 whole points in the PDF's MediaBox.
    const std::string pdf = ReadBytes(folder / "custom.pdf");
    EXPECT_NE(pdf.find("/MediaBox [0 0 283.000000 142.000000]"), std::string::npos);
}

} // namespace
