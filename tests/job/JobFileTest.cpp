// Loading, gathering and saving the job through "Qubrin.cfg" with real files.
#include "JobTestSupport.h"
#include "LabelJob.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A job as the window has it at start: three printers, the second the default.
struct Job : TLabelJob {
    // Fills the printer list and selects its second entry, so that a stored printer index can be
    // told apart from the default selection. Every test in this file builds its job through this
    // type, except the child process at 626.
    explicit Job(IJobReporter& reporter) : TLabelJob(reporter) {
        Controls.printer.Items = {"Office", "Labels", "PDF"};
        Controls.printer.SetItemIndex(1);
    }
};

using JobFile = ScratchFolder;

// A fresh job writes its defaults at once. The file is 888 bytes with every unused byte zero, and
// a second job that loads it shows the default texts and gathers a record equal byte for byte.
TEST_F(JobFile, DefaultsWrittenAtOnceReadBackTheSame) {
    RecordingReporter reporter;
    Job first(reporter);
    // No file exists yet in the scratch folder, so loading reports false and the controls keep
    // their initial values.
    EXPECT_FALSE(first.LoadAtStart(config));
    first.GatherJobSettings();
    ASSERT_TRUE(first.Save(config));
    const std::string bytes = ReadBytes(config);
    // 888 bytes is the full record. Later tests cut it shorter to see what a partial file yields.
    ASSERT_EQ(bytes.size(), 888u);
    EXPECT_TRUE(reporter.errors.empty());

    // Every reserved and padding byte is zero.
    const std::pair<int, int> unused[] = {{89, 3},    {96, 4},  {124, 4}, {180, 12}, {196, 12},
                                          {214, 114}, {344, 4}, {588, 4}, {642, 2}};
    // Each pair is an offset and a length the layout leaves unused. For example, {214, 114} covers
    // bytes 214 to 327, from the end of the 16-bit format index at 212 up to the double at 328,
    // and {642, 2} lies between the check bytes at 640 and 641 and the printer index at 644.
    for (auto [offset, size] : unused)
        for (int i = 0; i < size; ++i)
            EXPECT_EQ(bytes[offset + i], 0) << offset + i;

    Job second(reporter);
    EXPECT_TRUE(second.LoadAtStart(config));
    const TJobControls& c = second.Controls;
    EXPECT_EQ(c.barcodeText.Text, "VORDA-");
    EXPECT_EQ(c.pageSize.ItemIndex, 1);
    EXPECT_EQ(c.codeFormat.ItemIndex, 0);
    EXPECT_EQ(c.printer.ItemIndex, 1);
    EXPECT_EQ(c.value.Text, "1");
    EXPECT_EQ(c.length.Text, "4");
    EXPECT_EQ(c.pageHeight.Text, "297");
    EXPECT_EQ(c.pageWidth.Text, "210");
    EXPECT_EQ(c.cellHeight.Text, "27");
    EXPECT_EQ(c.string3.Text, "Price: HK $500");
    // The font read back must equal the writer's in every part, so fonts too make the round trip
    // through the record.
    EXPECT_EQ(c.string1.Font, first.Controls.string1.Font);
    EXPECT_TRUE(c.displayText.Checked);
    EXPECT_EQ(second.Barcode1.ShowTextFont().Name, "Arial"); // the box's font from now on
    second.GatherJobSettings();
    // memcmp covers the whole struct, padding and reserved bytes included, so the gathered record
    // must match byte for byte and not only field by field.
    EXPECT_EQ(std::memcmp(&second.Settings, &first.Settings, sizeof first.Settings), 0);
}

// Random values in the unused bytes must be written back exactly as read, while bytes past 888 are
// read over and dropped by the next save.
TEST_F(JobFile, ReservedBytesSurviveALoadAndASave) {
    RecordingReporter reporter;
    Job job(reporter);
    job.LoadAtStart(config);
    job.Save(config);
    std::string bytes = ReadBytes(config);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    const std::pair<int, int> unused[] = {{89, 3},    {96, 4},  {124, 4}, {180, 12}, {196, 12},
                                          {214, 114}, {344, 4}, {588, 4}, {642, 2}};
    for (auto [offset, size] : unused)
        for (int i = 0; i < size; ++i)
            bytes[offset + i] = char(rng());
    bytes += "trailing bytes are ignored";
    WriteBytes(config, bytes);

    Job again(reporter);
    again.LoadAtStart(config);
    ASSERT_TRUE(again.Save(config));
    // The saved file equals the altered record cut to 888 bytes: the random reserved bytes are
    // kept, and the trailing text is gone.
    EXPECT_EQ(ReadBytes(config), bytes.substr(0, 888));
}

// An empty file still counts as read, so the load returns true and every stored field is taken as
// zero. The fonts, which need bytes the file does not have, stay as the controls had them.
TEST_F(JobFile, EmptyFileShowsZerosAndKeepsTheFonts) {
    WriteBytes(config, "");
    RecordingReporter reporter;
    Job job(reporter);
    const TFont initialFont = job.Controls.string1.Font;
    EXPECT_TRUE(job.LoadAtStart(config));
    const TJobControls& c = job.Controls;
    EXPECT_EQ(c.barcodeText.Text, "");
    EXPECT_EQ(c.value.Text, "0");
    EXPECT_EQ(c.cellWidth.Text, "0");
    EXPECT_FALSE(c.displayText.Checked);
    EXPECT_FALSE(c.printBarcode.Checked);
    EXPECT_EQ(c.pageSize.ItemIndex, 0); // the first entries
    EXPECT_EQ(c.codeFormat.ItemIndex, 0);
    EXPECT_EQ(c.printer.ItemIndex, 0);
    EXPECT_EQ(c.string1.Font, initialFont);
    // A zero display flag leaves the symbol without any text under it.
    EXPECT_EQ(job.Barcode1.GetShowText(), bcoNone);
    // The spinners hold their boxes within range: bar height 0 shows as 1.
    EXPECT_EQ(c.barHeight.Text, "1");
    EXPECT_EQ(c.pageHeight.Text, "420"); // A3 applied by the page size handler
}

// The four fonts follow the first 648 bytes, each 60 bytes long, and each font is taken only when
// the file holds all of its bytes. The sizes lie on both sides of each boundary: 708 = 648 + 60
// ends the first font, 768 the second, and 888 the fourth.
TEST_F(JobFile, FontsAreTakenInOrderUpToTheFirstIncompleteOne) {
    RecordingReporter reporter;
    Job writer(reporter);
    writer.LoadAtStart(config);
    writer.Controls.barcodeText.Font = TFont("Courier New", -20, fsBold, ANSI_CHARSET);
    writer.Controls.string1.Font = TFont("Times New Roman", -14, fsItalic | fsUnderline, 238);
    writer.Controls.string2.Font = TFont("Verdana", 16, fsStrikeOut, ANSI_CHARSET);
    writer.Save(config);
    const std::string bytes = ReadBytes(config);

    struct Case {
        std::size_t size;
        std::size_t fontsTaken;
    } cases[] = {{600, 0}, {648, 0}, {707, 0}, {708, 1}, {767, 1}, {768, 2}, {887, 3}, {888, 4}};
    // For example, 707 bytes take no font and 708 take the first, while 887 bytes take three,
    // because the fourth font ends at 888.
    for (const auto& c : cases) {
        WriteBytes(config, bytes.substr(0, c.size));
        Job job(reporter);
        const TJobControls initial = job.Controls;
        job.Controls.barcodeText.Font.Color = clRed; // a colour the record cannot hold stays
        job.LoadAtStart(config);
        const TEditControl* boxes[] = {&job.Controls.barcodeText, &job.Controls.string1,
                                       &job.Controls.string2, &job.Controls.string3};
        const TEditControl* written[] = {&writer.Controls.barcodeText, &writer.Controls.string1,
                                         &writer.Controls.string2, &writer.Controls.string3};
        const TEditControl* before[] = {&initial.barcodeText, &initial.string1, &initial.string2,
                                        &initial.string3};
        for (std::size_t i = 0; i < 4; ++i) {
            // Boxes whose font was taken must show the writer's font; the others keep the font
            // they started with. Box 0 keeps the red set at 389 either way.
            TFont want = i < c.fontsTaken ? written[i]->Font : before[i]->Font;
            if (i == 0) want.Color = clRed;
            EXPECT_EQ(boxes[i]->Font, want) << "size " << c.size << " font " << i;
        }
        // The symbol's text takes the first box's font, so it changes to "Courier New" only once
        // that font is taken.
        EXPECT_EQ(job.Barcode1.ShowTextFont().Name,
                  c.fontsTaken > 0 ? "Courier New" : "MS Sans Serif")
            << c.size;
    }
}

// A file cut short fills the record from its start. Fields lying wholly inside the cut keep their
// stored values, and the rest read as zero.
TEST_F(JobFile, ShortFileFillsTheRecordsBeginning) {
    RecordingReporter reporter;
    Job writer(reporter);
    writer.LoadAtStart(config);
    writer.Controls.value.Text = "77";
    writer.Save(config);
    WriteBytes(config, ReadBytes(config).substr(0, 90)); // prefix, value, increment, display
    Job job(reporter);
    job.LoadAtStart(config);
    EXPECT_EQ(job.Controls.barcodeText.Text, "VORDA-");
    EXPECT_EQ(job.Controls.value.Text, "77");
    EXPECT_TRUE(job.Controls.displayText.Checked);
    // Row is stored at offset 192, far past the 90 bytes kept, so it reads as zero.
    EXPECT_EQ(job.Controls.row.Text, "0");
}

// The record holds values the controls cannot show. Lists with no such entry select -1, the length
// spinner stops at 40, the bar height at 100, and a printer index past the list leaves the default
// printer selected.
TEST_F(JobFile, StoredValuesOutsideTheControlsRanges) {
    RecordingReporter reporter;
    Job writer(reporter);
    writer.LoadAtStart(config);
    writer.Save(config);
    std::string bytes = ReadBytes(config);
    // The lambdas copy raw bytes in the machine's own byte order, the same way the record is read
    // back.
    auto put32 = [&bytes](int offset, std::int32_t v) { std::memcpy(&bytes[offset], &v, 4); };
    auto put16 = [&bytes](int offset, std::int16_t v) { std::memcpy(&bytes[offset], &v, 2); };
    put32(100, 9);    // pageSizeIndex: no entry
    put16(212, -3);   // formatIndex: no entry
    put32(208, 77);   // length beyond 40
    put32(92, 70000); // bar height: the spinner takes the low 16 bits (4464) and holds it at 100
    put32(644, 5);    // printerIndex beyond the three printers
    put32(120, -2);   // a negative page count is shown as it is
    // All 80 bytes of the prefix field become 'X', so no NUL ends the string inside its field.
    std::memset(&bytes[0], 'X', 80); // an Initial String without its NUL
    WriteBytes(config, bytes);

    Job job(reporter);
    job.LoadAtStart(config);
    const TJobControls& c = job.Controls;
    EXPECT_EQ(c.pageSize.ItemIndex, -1);
    EXPECT_EQ(c.codeFormat.ItemIndex, -1);
    EXPECT_EQ(c.length.Text, "40");
    EXPECT_EQ(c.barHeight.Text, "100");
    EXPECT_EQ(c.printer.ItemIndex, 1); // the default printer stays selected
    EXPECT_EQ(c.pageNo.Text, "-2");
    // The box shows all 80 characters, even though gathering keeps only 79 of them.
    EXPECT_EQ(c.barcodeText.Text, std::string(80, 'X'));
    EXPECT_EQ(c.pageHeight.Text, "297"); // no page size: the page stays A4
    job.GatherJobSettings();
    // Gathering takes back the 40 the spinner shows, not the 77 that was stored.
    EXPECT_EQ(job.Settings.length, 40);
    EXPECT_EQ(job.Settings.pageSizeIndex, -1);
    EXPECT_EQ(job.Settings.formatIndex, -1);
    EXPECT_EQ(std::string(job.Settings.initialString), std::string(79, 'X')); // NUL-terminated
}

// A single record exercises every field at once. It is built from the fields table, loaded, and
// gathered back, and this is repeated for each of the three check-box patterns.
TEST_F(JobFile, EveryFieldReachesItsOwnControlAndComesBackToItsPlace) {
    // A record with a value of its own in every field, at the offsets of the byte layout: each
    // control must show its field's value, and gathering must put every value back where it
    // was read from. The three check boxes cannot all differ at once, hence three patterns.
    using C = TJobControls;
    // Each entry holds one field's offset, how to encode its value, and the control whose text
    // must equal that value.
    struct Field {
        std::size_t offset;
        char kind; // 's' text, 'i' int32, 'h' int16, 'd' double
        const char* value;
        TEditControl C::*box; // the control that shows it, or nullptr for a list
    };
    const Field fields[] = {
        {0, 's', "pre-", &C::barcodeText}, // lower case kept: EAN128 is selected
        {80, 'i', "101", &C::value},
        {84, 'i', "-3", &C::increment},
        {92, 'i', "17", &C::barHeight},
        {100, 'i', "8", nullptr}, // Custom: the page boxes keep the stored sizes
        {104, 'd', "123.5", &C::pageHeight},
        {112, 'd', "77.25", &C::pageWidth},
        {120, 'i', "4", &C::pageNo},
        {128, 'd', "11.5", &C::topMargin},
        {136, 'd', "9.25", &C::leftMargin},
        {144, 'd', "8.75", &C::rightMargin},
        {152, 'd', "12.5", &C::bottomMargin},
        {160, 'd', "31.5", &C::cellHeight},
        {168, 'd', "44.25", &C::cellWidth},
        {176, 'i', "2", &C::col},
        {192, 'i', "6", &C::row},
        {208, 'i', "7", &C::length},
        {212, 'h', "1", nullptr}, // EAN128
        {328, 'd', "3.5", &C::horizontal},
        {336, 'd', "4.5", &C::vertical},
        {348, 's', "first", &C::string1},
        {428, 's', "second", &C::string2},
        {508, 's', "third", &C::string3},
        {592, 'd', "1.25", &C::string1H},
        {600, 'd', "2.25", &C::string2H},
        {608, 'd', "3.25", &C::string3H},
        {616, 'd', "0.5", &C::string1V},
        {624, 'd', "1.5", &C::string2V},
        {632, 'd', "2.75", &C::string3V},
        {644, 'i', "2", nullptr}, // the third printer
    };
    struct Checks {
        std::uint8_t displayText, printBarcode, printText;
    } patterns[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Checks& checks : patterns) {
        // The record is 648 bytes: every field but the fonts, with zero in all other bytes. This
        // keeps the unused bytes zero, as gathering writes them.
        std::string record(648, '\0');
        for (const Field& f : fields) {
            char* at = &record[f.offset];
            switch (f.kind) {
            case 's':
                // Only the characters are copied; the zero-filled record supplies the NUL after
                // them.
                std::memcpy(at, f.value, std::strlen(f.value));
                break;
            case 'i': {
                // For example, "-3" at offset 84 becomes the four bytes of the int32 value -3.
                const std::int32_t v = std::stoi(f.value);
                std::memcpy(at, &v, 4);
                break;
            }
            case 'h': {
                // The format index is 16 bits wide, so it needs its own kind.
                const std::int16_t v = std::int16_t(std::stoi(f.value));
                std::memcpy(at, &v, 2);
                break;
            }
            case 'd': {
                const double v = std::stod(f.value);
                std::memcpy(at, &v, 8);
                break;
            }
            }
        }
        // The three check bytes sit outside the table because each pattern sets them differently.
        record[88] = char(checks.displayText);
        record[640] = char(checks.printBarcode);
        record[641] = char(checks.printText);
        WriteBytes(config, record);

        RecordingReporter reporter;
        Job job(reporter);
        ASSERT_TRUE(job.LoadAtStart(config));
        const TJobControls& c = job.Controls;
        for (const Field& f : fields) {
            if (f.box) {
                // Texts are compared exactly, so a double such as 123.5 must show as "123.5" and
                // 77.25 as "77.25".
                EXPECT_EQ((c.*f.box).Text, f.value) << "offset " << f.offset;
            }
        }
        // The lists have no text box, so the stored indexes are checked as selections: 8 is
        // Custom, 1 is EAN128, and 2 is the third printer.
        EXPECT_EQ(c.pageSize.ItemIndex, 8);
        EXPECT_EQ(c.codeFormat.ItemIndex, 1);
        EXPECT_EQ(c.printer.ItemIndex, 2);
        // The spinners must follow the values loaded into their boxes.
        EXPECT_EQ(c.heightUpDown.Position, 17);
        EXPECT_EQ(c.lenUpDown.Position, 7);
        EXPECT_EQ(c.displayText.Checked, checks.displayText != 0);
        EXPECT_EQ(c.printBarcode.Checked, checks.printBarcode != 0);
        EXPECT_EQ(c.printString.Checked, checks.printText != 0);

        ASSERT_TRUE(job.GatherJobSettings());
        // The first 648 bytes of the gathered settings must equal the record, which shows that
        // every value went back to its own offset.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&job.Settings), 648), record);
    }
}

// A box that fails to convert stops the gathering there. Boxes gathered before it are taken, those
// after it keep the earlier settings, and the save still writes a full file with one message.
TEST_F(JobFile, ConversionErrorKeepsTheLaterFieldsAndStillWrites) {
    RecordingReporter reporter;
    Job job(reporter);
    job.LoadAtStart(config);
    job.GatherJobSettings();
    const LabelJobSettings before = job.Settings;
    job.Controls.topMargin.Text = "20"; // before the failing box: taken
    job.Controls.cellWidth.Text = "6x"; // fails
    job.Controls.horizontal.Text = "7"; // after it: not taken
    job.Controls.row.Text = "4";
    job.Controls.string1.Text = "changed";
    // The format list comes after the failing box as well, so the new index must not be taken.
    job.Controls.codeFormat.SetItemIndex(2);
    ASSERT_TRUE(job.Save(config));
    ASSERT_EQ(reporter.errors.size(), 1u);
    EXPECT_EQ(reporter.errors[0], "'6x' is not a valid floating point value.");
    // The file is still the full 888 bytes even though gathering stopped part-way.
    EXPECT_EQ(ReadBytes(config).size(), 888u);
    Job reread(reporter);
    reread.LoadAtStart(config);
    // The other values are compared with the settings gathered before the edits. barcodeLeft is
    // where the horizontal box's value would have gone.
    EXPECT_EQ(reread.Settings.topMargin, 20);
    EXPECT_EQ(reread.Settings.cellWidth, before.cellWidth);
    EXPECT_EQ(reread.Settings.barcodeLeft, before.barcodeLeft);
    EXPECT_EQ(reread.Settings.rows, before.rows);
    EXPECT_EQ(reread.Settings.formatIndex, before.formatIndex);
    EXPECT_STREQ(reread.Settings.text1, before.text1);
}

// Gathering copies the prefix as shown, or upper-cased for some formats and when no format is
// selected, and cuts it to 79 characters without changing the box.
TEST_F(JobFile, InitialStringIsUpperCasedByFormatAndKeptTo79Characters) {
    struct Case {
        int format;
        std::string box;
        std::string stored;
    } cases[] = {
        {5, "abc", "ABC"},               // EAN13
        {0, "abc", "abc"},               // Code 128
        {1, "abc", "abc"},               // EAN128
        {2, "k\xe9-\xdf", "K\xc9-\xdf"}, // Code 39: é becomes É, ß has no capital
        {-1, "abc", "ABC"},              // no format selected
        {0, std::string(200, 'a'), std::string(79, 'a')},
    };
    for (const auto& c : cases) {
        RecordingReporter reporter;
        Job job(reporter);
        job.LoadAtStart(config);
        // The index is set directly, without the format-change handler, so "abc" is not refused
        // for EAN13 and only the gathering is tested.
        job.Controls.codeFormat.ItemIndex = c.format;
        job.Controls.barcodeText.Text = c.box;
        job.Controls.string2.Text = std::string(100, 'b');
        job.GatherJobSettings();
        EXPECT_EQ(std::string(job.Settings.initialString), c.stored) << c.format;
        EXPECT_EQ(job.Controls.barcodeText.Text, c.box); // the box is not changed
        // A free text of 100 characters is cut to 79 as well.
        EXPECT_EQ(std::string(job.Settings.text2), std::string(79, 'b'));
    }
}

// A save that fails part-way, or whose rename is blocked, leaves the earlier file as it was,
// reports one message, and leaves no temporary file behind.
TEST_F(JobFile, FailedSaveLeavesTheOldFileAndReportsIt) {
    RecordingReporter reporter;
    Job job(reporter);
    job.LoadAtStart(config);
    ASSERT_TRUE(job.Save(config));
    const std::string old = ReadBytes(config);

    // A file-size limit below 888 bytes makes the write fail half-way, in a child process so
    // that the limit does not reach the rest of the tests.
    const pid_t child = fork();
    // A negative pid means fork failed, so there is no child to wait for.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process, so the job can report it.
        signal(SIGXFSZ, SIG_IGN);
        // 500 bytes is below the 888 the record needs, so the write stops before it is complete.
        rlimit limit{500, 500};
        setrlimit(RLIMIT_FSIZE, &limit);
        RecordingReporter childReporter;
        TLabelJob childJob(childReporter);
        childJob.LoadAtStart(config);
        childJob.Controls.value.Text = "999";
        const bool saved = childJob.Save(config);
        const bool reported =
            childReporter.errors.size() == 1 &&
            childReporter.errors[0] == "The job could not be saved to Qubrin.cfg: File too large.";
        // _exit ends the child without running the test framework's exit handling. Status 0 means
        // the save failed and reported exactly the expected message.
        _exit(!saved && reported ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The interrupted save must leave the earlier file unchanged, byte for byte.
    EXPECT_EQ(ReadBytes(config), old);

    // A rename that cannot replace the target: a folder stands where the file would go.
    const auto blocked = folder / "blocked" / "Qubrin.cfg";
    // Creating "inside" makes the target a folder that is not empty, which a rename cannot
    // replace.
    std::filesystem::create_directories(blocked / "inside");
    EXPECT_FALSE(job.Save(blocked));
    ASSERT_FALSE(reporter.errors.empty());
    // rfind with position 0 checks only that the message starts with the prefix; the reason after
    // it comes from the system.
    EXPECT_EQ(reporter.errors.back().rfind("The job could not be saved to Qubrin.cfg: ", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    // No temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder / "blocked"))
        ++entries;
    // The only entry is the Qubrin.cfg folder itself, so no temporary file remains beside it.
    EXPECT_EQ(entries, 1);
}

// Something of the job file's name that is there but cannot be read: the job starts from the
// initial values, says why, and never writes over it. Opening a named pipe does not wait.
TEST_F(JobFile, WhatCannotBeReadGivesTheDefaultsAndIsNeverWritten) {
    // Each case names a kind of thing, makes one at the job file's path, and gives the reason the
    // message must carry.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "Is a directory"},
        {"a named pipe", [](const auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         "Not a regular file"},
        {"a device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "Not a regular file"},
        {"a loop of links", [](const auto& p) { std::filesystem::create_symlink(p, p); },
         "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all clears the previous case's folder, pipe or link before the next one is made.
        std::filesystem::remove_all(config);
        c.make(config);
        // symlink_status does not follow links, so the kind recorded is the link's own, and a loop
        // of links can be inspected without an error.
        const auto kind = std::filesystem::symlink_status(config).type();
        RecordingReporter reporter;
        Job job(reporter);
        EXPECT_FALSE(job.LoadAtStart(config));
        EXPECT_EQ(job.UnreadableJobFileMessage(),
                  std::string("The job file Qubrin.cfg could not be read: ") + c.reason + ".");
        EXPECT_EQ(job.Controls.barcodeText.Text, "VORDA-");
        EXPECT_EQ(job.Controls.pageSize.ItemIndex, 1);
        EXPECT_EQ(job.Controls.value.Text, "1");
        EXPECT_TRUE(reporter.errors.empty()); // telling the user is the front end's

        // Saving over what could not be read is refused with one message naming the reason, and
        // the thing at the path keeps its kind.
        EXPECT_FALSE(job.Save(config));
        ASSERT_EQ(reporter.errors.size(), 1u);
        EXPECT_EQ(reporter.errors[0], std::string("The job was not saved: Qubrin.cfg could not "
                                                  "be read at start (") +
                                          c.reason + "), and it is left as it is.");
        EXPECT_EQ(std::filesystem::symlink_status(config).type(), kind);
        // Another file takes the job.
        EXPECT_TRUE(job.Save(folder / "elsewhere.cfg"));
    }
    // A file that can be read again is loaded as ever.
    std::filesystem::remove_all(config);
    RecordingReporter reporter;
    Job writer(reporter);
    writer.LoadAtStart(config);
    // A missing file is not unreadable: the message stays empty, and saving there works again.
    EXPECT_EQ(writer.UnreadableJobFileMessage(), "");
    EXPECT_TRUE(writer.Save(config));
}

TEST_F(JobFile, DisplayTextOffHidesTheSymbolText) {
    RecordingReporter reporter;
    Job writer(reporter);
    writer.LoadAtStart(config);
    writer.Controls.displayText.Checked = false;
    writer.Save(config);
    Job job(reporter);
    job.LoadAtStart(config);
    EXPECT_FALSE(job.Controls.displayText.Checked);
    // The stored flag is applied to the symbol on load, not only to the check box. The symbol then
    // has no text, a height of 100, and a top of 0.
    EXPECT_EQ(job.Barcode1.GetShowText(), bcoNone);
    EXPECT_EQ(job.Barcode1.GetHeight(), 100);
    EXPECT_EQ(job.Barcode1.GetTop(), 0);
}

// One job runs all the cases, so each change starts from the previous texts. This is how Custom
// (8) is seen to keep the sizes left by index 5 while making the boxes editable again.
TEST_F(JobFile, PageSizeChangeWritesTheSizesAndTheReadOnlyState) {
    RecordingReporter reporter;
    Job job(reporter);
    job.LoadAtStart(config);
    struct Case {
        int index;
        const char* height;
        const char* width;
        bool readOnly;
    } cases[] = {
        {0, "420", "297", true},          {6, "279.4", "215.9", true},
        {7, "355.6", "215.9", true},      {2, "210", "148.5", true},
        {4, "249.936", "175.768", true},  {5, "229.108", "162.052", true},
        {8, "229.108", "162.052", false}, // Custom keeps the boxes' text, now editable
        {1, "297", "210", true},
    };
    for (const auto& c : cases) {
        job.Controls.pageSize.SetItemIndex(c.index);
        job.pageSizeChange();
        EXPECT_EQ(job.Controls.pageHeight.Text, c.height) << c.index;
        EXPECT_EQ(job.Controls.pageWidth.Text, c.width) << c.index;
        EXPECT_EQ(job.Controls.pageHeight.ReadOnly, c.readOnly) << c.index;
        // The width box's colour follows its read-only state: ReadOnlyBoxColor while a fixed size
        // is chosen, clWindow for Custom.
        EXPECT_EQ(job.Controls.pageWidth.Color, c.readOnly ? ReadOnlyBoxColor : clWindow);
    }
}

TEST_F(JobFile, FormatChangeChecksTheInitialString) {
    struct Case {
        int format;
        const char* text;
        bool refused;
    } cases[] = {
        {5, "VORDA-", true}, {2, "VORDA-", false},
        {7, "0123", false},  {4, "12\xb2", true}, // a byte of 128 or more is no digit
        {6, "", false},
    };
    for (const auto& c : cases) {
        RecordingReporter reporter;
        Job job(reporter);
        // No file is loaded, so only the text and the format set here decide the outcome.
        job.Controls.barcodeText.Text = c.text;
        job.Controls.codeFormat.SetItemIndex(c.format);
        job.codeFormatChange();
        // A refused text gives exactly one information message, empties the box, and moves the
        // focus once. The empty string passes, and so does "0123" under format 7.
        EXPECT_EQ(reporter.information.size(), c.refused ? 1u : 0u) << c.text;
        if (c.refused) {
            EXPECT_EQ(reporter.information[0],
                      "The 'Initial String' must be numeric for Code 25 barcode format.");
            EXPECT_EQ(job.Controls.barcodeText.Text, "");
            EXPECT_EQ(reporter.focusCount, 1);
        }
    }
}

} // namespace
