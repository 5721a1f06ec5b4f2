// Bad input in every numeric box of the window: the documented message or a defined safe
// result, a preview that ends its update, and a job file that loads again.
#include "JobTestSupport.h"
#include "LabelJob.h"

#include <gtest/gtest.h>

namespace {

using BadInput = ScratchFolder;

// Pairs a box's name, used in failure messages, with a pointer to its TEditControl member in
// TJobControls, so that one loop can set any box's Text through job.Controls.*member. integer
// decides which converter the text is checked with and whether the expected message says "integer"
// or "floating point".
struct Box {
    const char* name;
    TEditControl TJobControls::*member;
    bool integer;
};

// clang-format off
const Box NumericBoxes[] = {
    {"value", &TJobControls::value, true},           {"increment", &TJobControls::increment, true},
    {"barHeight", &TJobControls::barHeight, true},   {"pageNo", &TJobControls::pageNo, true},
    {"col", &TJobControls::col, true},               {"row", &TJobControls::row, true},
    {"pageHeight", &TJobControls::pageHeight, false}, {"pageWidth", &TJobControls::pageWidth, false},
    {"topMargin", &TJobControls::topMargin, false},  {"leftMargin", &TJobControls::leftMargin, false},
    {"rightMargin", &TJobControls::rightMargin, false},
    {"bottomMargin", &TJobControls::bottomMargin, false},
    {"cellHeight", &TJobControls::cellHeight, false}, {"cellWidth", &TJobControls::cellWidth, false},
    {"horizontal", &TJobControls::horizontal, false}, {"vertical", &TJobControls::vertical, false},
    {"string1H", &TJobControls::string1H, false},    {"string3V", &TJobControls::string3V, false},
};
// clang-format on

TEST_F(BadInput, TextsThatDoNotConvert) {
    // Every text is tried in every box, but a pair is kept only when the box's own converter
    // refuses the text. "2147483648" is one past the largest int32, and "99999999999999999999"
    // does not fit an int or keep its digits as a double.
    const char* texts[] = {"",      "   ",  "abc",   "2147483648", "99999999999999999999",
                           "1e400", "12,5", "1.2.3", "0x10",       "--1"};
    for (const Box& box : NumericBoxes) {
        for (const char* text : texts) {
            // Removing the job file before each pair makes LoadAtStart start from the defaults, so
            // a value saved by one pair never reaches the next.
            std::filesystem::remove(config);
            // A comma or an exponent is a valid real with '.', "1e400" is not; none of them is a
            // valid integer.
            const bool convertsAsReal = !box.integer && TryStrToFloat(text, '.').has_value();
            const bool convertsAsInteger = box.integer && TryStrToInt(text).has_value();
            // Skips texts that the box accepts, such as "12,5" in a real box. Only the texts that
            // must be refused reach the expectations on messages.
            if (convertsAsReal || convertsAsInteger) continue;
            RecordingReporter reporter;
            TLabelJob job(reporter);
            job.LoadAtStart(config);
            (job.Controls.*box.member).Text = text;
            job.refreshClick(); // gathers: the message, then a preview with the old value
            EXPECT_FALSE(job.PagePreview1.IsUpdating());
            // Saving gathers the boxes again, so the same message comes a second time. That is why
            // exactly two equal errors are expected, one from the refresh and one from this save.
            ASSERT_TRUE(job.Save(config)) << box.name;
            // For example, "abc" in cellWidth must give "'abc' is not a valid floating point
            // value.", and "" in col must give "'' is not a valid integer value.".
            const std::string message = std::string("'") + text + "' is not a valid " +
                                        (box.integer ? "integer" : "floating point") + " value.";
            ASSERT_EQ(reporter.errors.size(), 2u) << box.name << " '" << text << "'";
            EXPECT_EQ(reporter.errors[0], message);
            EXPECT_EQ(reporter.errors[1], message);
            RecordingReporter again;
            TLabelJob reloaded(again);
            // The file saved after a refused text must load and refresh again, so a bad box never
            // leaves a record that breaks the next start.
            EXPECT_TRUE(reloaded.LoadAtStart(config));
            EXPECT_TRUE(reloaded.refreshClick()) << box.name << " '" << text << "'";
        }
    }
}

// Texts that convert but give empty, reversed or extreme layouts. The count of labels on the
// preview's sheet is the only result that varies; no case may report an error or leave the preview
// updating.
TEST_F(BadInput, ZeroAndNegativeCountsAndSizesAreSafe) {
    struct Case {
        const char* where;
        TEditControl TJobControls::*member;
        const char* text;
        std::size_t labels; // on the preview's sheet
    } cases[] = {
        {"columns 0", &TJobControls::col, "0", 0},
        {"columns negative", &TJobControls::col, "-3", 0},
        {"rows 0", &TJobControls::row, "0", 0},
        {"rows negative", &TJobControls::row, "-1", 0},
        {"cell height 0: every row at the top margin", &TJobControls::cellHeight, "0", 30},
        {"cell width negative: columns to the left", &TJobControls::cellWidth, "-63", 30},
        {"bar height 0: symbols without height", &TJobControls::barHeight, "0", 30},
        {"bar height negative", &TJobControls::barHeight, "-10", 30},
        {"bar height huge", &TJobControls::barHeight, "2000000000", 30},
        {"page height negative: nothing starts inside", &TJobControls::pageHeight, "-1", 0},
        {"huge margin", &TJobControls::leftMargin, "1e300", 0},
        {"huge cell height", &TJobControls::cellHeight, "1e300", 3},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(config); // each case starts from the defaults
        RecordingReporter reporter;
        TLabelJob job(reporter);
        job.LoadAtStart(config);
        std::size_t labels = 0;
        // The hook is called once for each label the preview lays out, which is how each case's
        // count is measured.
        job.OnLabelValue = [&labels](int, const std::string&) { ++labels; };
        (job.Controls.*c.member).Text = c.text;
        job.refreshClick();
        EXPECT_EQ(labels, c.labels) << c.where;
        EXPECT_FALSE(job.PagePreview1.IsUpdating()) << c.where;
        // Every text here converts, so any reported error would mean that the value was refused
        // rather than laid out.
        EXPECT_TRUE(reporter.errors.empty()) << c.where;
        EXPECT_TRUE(job.Save(config));
    }
}

// Page counts of zero or below still print, but without labels; only "1" gives the 30 labels of
// one default sheet.
TEST_F(BadInput, PageCountsAndPrintRuns) {
    struct Case {
        const char* pages;
        long labels;
    } cases[] = {{"0", 0}, {"-5", 0}, {"1", 30}};
    for (const auto& c : cases) {
        RecordingReporter reporter;
        TLabelJob job(reporter);
        job.LoadAtStart(config);
        job.Controls.pageNo.Text = c.pages;
        // The run goes into a PDF file in the scratch folder, so the result comes back without a
        // printer.
        const auto result = job.printClick(TPrintTarget::IntoPdfFile(folder / "run.pdf"));
        EXPECT_TRUE(result.Printed) << c.pages; // at least the one blank page
        EXPECT_EQ(result.Labels, c.labels) << c.pages;
    }
}

TEST_F(BadInput, LongTextsAndBytesOutsideTheCodePage) {
    RecordingReporter reporter;
    TLabelJob job(reporter);
    job.LoadAtStart(config);
    job.Controls.barcodeText.Text = std::string(200, 'Q');
    job.Controls.string2.Text = std::string(150, '\x81'); // a byte Windows-1252 leaves unassigned
    job.Controls.length.Text = "0";
    EXPECT_TRUE(job.refreshClick());
    // The 200 characters are cut to 79: the prefix's field is 80 bytes, and one of them holds the
    // terminating NUL.
    EXPECT_EQ(std::string(job.Settings.initialString), std::string(79, 'Q'));
    ASSERT_TRUE(job.Save(config));
    RecordingReporter again;
    TLabelJob reloaded(again);
    reloaded.LoadAtStart(config);
    EXPECT_EQ(reloaded.Controls.barcodeText.Text, std::string(79, 'Q'));
    // The 150 bytes come back as 79 unchanged 0x81 bytes after the save and the load, so the free
    // texts are kept as raw bytes and cut to the same 79.
    EXPECT_EQ(reloaded.Controls.string2.Text, std::string(79, '\x81'));
}

} // namespace
