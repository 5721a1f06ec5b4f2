#pragma once
// The label job behind the main window: its controls, the job record, the symbol component that
// draws every label, and the commands that move the job between controls, record and file. The
// window and the command line are two front ends of this one class.
#include "Barcode.h"
#include "JobControls.h"
#include "JobFile.h"
#include "JobReporter.h"
#include "LabelJobSettings.h"
#include "LedgerTypes.h"
#include "PagePreview.h"
#include "PrintRun.h"
#include "PrintTarget.h"
#include "SheetGrid.h"
#include "ValueSequence.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TLabelJob {
public:
    // decimalSeparator: the system's for the window, '.' for the command line and the tests.
    explicit TLabelJob(IJobReporter& reporter, char decimalSeparator = '.');

    TJobControls Controls;
    LabelJobSettings Settings{}; // zero until loaded or gathered
    TBarcodeSymbol Barcode1;     // the one symbol component that draws every label
    // Whether the window is on the screen: a rejected value focuses the Initial String box only
    // then.
    bool WindowShowing = false;

    IJobReporter& Reporter() { return reporter_; }
    char DecimalSeparator() const { return separator_; }

    // Fills the printer list with the system's printers in the system's order and one more
    // entry, PdfFileEntry, after them (so that stored positions keep their meaning), and selects
    // the system's default printer, or none when there is no default.
    void FillPrinterList();
    static constexpr const char* PdfFileEntry = "PDF file";
    // Whether the printer list's selection is the PDF file entry.
    bool PdfFileSelected() const;
    // Reads the system's printers again; the entry selected stays selected by its name, where it
    // is still there (else the system's default is).
    void RefreshPrinterList();
    // The name of the entry selected in the printer list; empty when none is.
    std::string SelectedPrinter() const;
    // Selects the entry of that name; false (and nothing changed) when the list has none.
    bool SelectPrinter(const std::string& name);

    // The window's start-up after its widgets are built: the printer list (the printer this user
    // chose last, else the job file's, else the system's default), the job from the file or the
    // defaults (LoadAtStart), and the paper that the first preview sets, so that a print run that
    // follows without a preview takes the paper that it would take in the window. The preview
    // itself is the caller's. Returns whether a file was read.
    bool StartUp(const std::filesystem::path& file = JobFileName);

    // Loading at start: reads the file into the record and the controls (or keeps the initial
    // values), follows Display Text, sets the symbol's place and height, and applies the page
    // size. The printer list must be filled, with the system's default selected, before. Returns
    // whether a file was read. A file that is there but cannot be read gives the initial values
    // as if there were none, and UnreadableJobFileMessage tells why; telling the user is the
    // front end's (the window goes on with the defaults, the command line stops). The preview
    // that follows is the caller's.
    bool LoadAtStart(const std::filesystem::path& file = JobFileName);

    // "The job file Qubrin.cfg could not be read: REASON." after a LoadAtStart that found a file
    // it could not read; empty otherwise.
    std::string UnreadableJobFileMessage() const;

    // Copies the controls into the record. A text that does not convert is reported in the error
    // box; the fields before it hold their new values, it and the later ones keep theirs. False
    // when a text did not convert.
    bool GatherJobSettings();

    // Gathers and writes the record and the four fonts (see WriteFileReplacing). A failed write
    // is reported; the return tells whether the file was written. The file that LoadAtStart
    // could not read is never written: its job would be lost for the defaults.
    bool Save(const std::filesystem::path& file = JobFileName);

    // Puts the record into the controls, in the order of loading.
    void ShowJobSettings();

    // The window's handlers that need no widgets.
    void displayTextClick();
    void pageSizeChange();
    void codeFormatChange();

    // The preview: composes the first sheet of the job on the preview's page and draws the
    // first label's symbol into barcodeImage. False when the command ended early (a message was
    // shown).
    bool refreshClick();

    // The values of count labels as the preview forms and checks them, running on past the sheet
    // as the next pages of a print run would; without a count, the labels of the preview's sheet
    // (after the cells that the Start at label box leaves empty), with the preview's warning when
    // the sheet is cut. Each value goes to onValue as it is formed. Works on the record as last
    // gathered; false when the command ended early (its message shown).
    bool PreviewValues(std::optional<std::int64_t> count,
                       const std::function<void(const std::string& value)>& onValue);

    using TPrintRunResult = ::TPrintRunResult;
    // The most pages a print run may have. More is a slip of the keyboard: 2,000,000,000 pages
    // would keep the printer busy for years and run the counter round to values already printed.
    static constexpr int MaxPagesPerRun = 100000;
    // The print run on the target: gathers the controls (a text that does not convert ends the
    // run), composes the job's pages one after another and streams them into the target's job,
    // which reaches the target whole or not at all; then hands the continued prefix and counter
    // back to the Initial String and Initial Value boxes and previews the next sheet. A cancel
    // (through PrintProgress), a failure of the symbol component or of the target leaves the
    // boxes, the preview and the target as they were. The pages take the preview's paper.
    TPrintRunResult printClick(const TPrintTarget& target);

    // Labels of an earlier print run printed again on the target, from the job as it was
    // printed (this job takes it over; its file is not written), recorded as a reprint.
    TPrintRunResult reprintClick(const struct TReprintOrder& order, const TPrintTarget& target);

    // Where print runs are recorded: a path or a postgresql:// URL; empty: QUBRIN_LEDGER, else
    // the user's default ledger file. Every run is reserved there with all its values before
    // its first page is composed; a ledger that cannot be opened stops the run.
    std::string Ledger;
    // The job file as it would be written now (gathered controls and fonts): what a run records.
    std::string JobBytes();
    // At start: when the ledger's numbering of this job is further along than the job file's
    // (a run printed but its continuation was never saved), says where it stands and, if the
    // user agrees, puts it into the Initial String and Initial Value boxes. True when it did.
    bool OfferLedgerContinuation();

    // The setup wizard: a wizard gets copies of thirteen values, showModal runs it until it ends,
    // and when it ends with OK the values come back (the page size without pageSizeChange) and a
    // preview runs. Returns whether the wizard was completed.
    bool settingButtonClick(const std::function<void(class TSetupWizard&)>& showModal);

    // Called with each label's value as it is composed, page after page (for listings): by the
    // previews and the print runs alike.
    std::function<void(int page, const std::string& value)> OnLabelValue;
    // Called with each label's value as a print run composes it; the values count as printed
    // only when the run's result says so.
    std::function<void(int page, const std::string& value)> OnPrintRunLabel;

    // The start of the command that runs or ran last, as the Start at label box gave it: the
    // cells that its first page leaves empty. Every walk that forms a run's values reads it.
    const TSheetStart& RunStart() const { return runStart_; }

    TPagePreview PagePreview1; // the preview's pages, which the screen shows
    TCanvas barcodeImage;      // the first label's symbol, as the last preview drew it

private:
    // The values and drawing of one page's cells on the canvas; false when the command must end.
    bool ComposePage(class TValueSequence& sequence, TPageCanvas& canvas, int page, bool preview,
                     TPrintRunResult* run);
    // The labels that the preview's sheet gives a value: none with Print Barcode off.
    std::int64_t SheetLabelCount() const;
    // The next label's value into Barcode1; a rejected value empties the Initial String box and
    // ends the command (false).
    bool NextLabelValue(class TValueSequence& sequence, TValueSequence::TCommand command);
    // Gathers, sets the symbol's height and starts the sequence; false when the command ends.
    // A print run ends at a text that does not convert; the preview goes on.
    bool StartCommand(class TValueSequence& sequence, bool endOnConversionError);
    // The pages of a print run into the open job of the printer.
    bool ComposeRun(class TValueSequence& sequence, class TPagePrinter& printer,
                    TPrintRunResult& result);
    // The run's record in the ledger: its values, as the checks before printing formed them
    // (planned), reserved with the job and the target; planned.Values are then the values the
    // ledger holds for the run. False (the reason shown) when nothing may be printed.
    bool ReserveInLedger(const TPrintTarget& target, class TRunRecord& record,
                         struct TFormedRun& planned);
    // The values of the run about to be composed, in print order, and where it continues; from:
    // the prefix and counter of its first label, when not the gathered Initial String and Value.
    std::vector<std::string> PlannedRunValues(std::string& nextPrefix, std::int32_t& nextCounter,
                                              const std::optional<TSeriesPosition>& from = {});
    // A counting job on a shared ledger: the series it is numbered by goes into the record, and
    // the run starts where the series stands when that is further along than the boxes (the
    // user is told). False, with the reason shown, when nothing may be printed.
    bool FollowSharedSeries(class TRunRecord& record, class TValueSequence& sequence);
    // After a series reservation: the pages start where the series handed the run its values
    // (another station may have printed in between), checked again; false when the run ends.
    bool StartAtReservedPosition(class TRunRecord& record, class TValueSequence& sequence);
    // Puts a series' position into the Initial String and Initial Value boxes and says why.
    void MoveToSeriesPosition(const TSeriesPosition& where, const std::string& why);
    // The composed pages carry exactly the values reserved; otherwise the job is aborted.
    bool ComposedAsReserved(const std::vector<std::string>& composed,
                            const std::vector<std::string>& reserved, class TPagePrinter& printer,
                            class TRunRecord& record);
    // After the hand-over: the job file (the one StartUp read) takes the continuation at once;
    // a failed write is a warning, for the labels are printed.
    void SaveContinuation();
    bool WriteJob(const std::filesystem::path& file, bool failureIsWarning);
    void PrepareBarcodeImage();
    // The first label's width, for the preview's picture; a symbol that cannot be measured ends
    // the command with the window's message.
    bool MeasureFirstLabel(int& width);
    bool MakeBarcodeImage();
    void SetPagePaperSize();
    // A sheet that asks for more cells than a page composes: the preview says so once it shows
    // the sheet; a print run refuses it with its message (true) before anything is printed.
    void WarnIfSheetIsCut();
    bool RefuseCutSheet();
    // A label whose barcode would not read as its value, or two labels of a counting job that
    // would read the same: a print run refuses it with its message (true) before any page; the
    // preview warns about its sheet once it shows it. formed: the run's values, formed on the way.
    bool RefuseMisreadLabels(const class TValueSequence& started, struct TFormedRun& formed);
    void WarnIfLabelsMisread();
    // Reads the Start at label box against the gathered sheet (the spinner's range follows its
    // cells); false, with the message shown, when the sheet has no such label.
    bool GatherStartLabel();
    // Leaves a cell of the first page empty; the preview outlines it faintly.
    void ComposeEmptyCell(TPageCanvas& canvas, const TCell& cell, bool preview);

    IJobReporter& reporter_;
    char separator_;
    // A reprint: its labels start at position (1-based) of the job's own numbering.
    void StartAtLabel(std::int64_t position);
    // The most labels a run composes (a reprint's range); -1: every cell of every page.
    std::int64_t labelLimit_ = -1;
    std::optional<TReprintRequest> reprint_;             // the run is a reprint of these labels
    std::vector<std::string>* composedValues_ = nullptr; // a print run's values as composed
    std::filesystem::path jobFile_;        // the file StartUp read, or would have read
    std::filesystem::path unreadableFile_; // the file LoadAtStart could not read
    std::string unreadableReason_;
    int barcodeImageHeight_ = 0;
    TSheetStart runStart_;
};
