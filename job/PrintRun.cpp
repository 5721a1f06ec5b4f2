// The print run: the job's pages composed one after another and streamed into the target's job,
// which reaches the printer or the PDF file whole or not at all; then the continuation handed
// back and the next sheet previewed.
#include "LabelJob.h"

#include "Exceptions.h"
#include "PagePrinter.h"
#include "Preflight.h"
#include "PrinterCalibration.h"
#include "RunLedger.h"
#include "ValueSequence.h"

#include <algorithm>

namespace {

constexpr const char* JobTitle = "Qubrin labels";

// The busy cursor for as long as the run composes and hands over its pages.
class BusyScope {
public:
    explicit BusyScope(IJobReporter& reporter) : reporter_(reporter) { reporter_.SetBusy(true); }
    ~BusyScope() { reporter_.SetBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    IJobReporter& reporter_;
};

} // namespace

// Composes every page of the run into the open job; false when the run must end (a rejected
// value, or the user's cancel), with the job aborted.
bool TLabelJob::ComposeRun(TValueSequence& sequence, TPagePrinter& printer,
                           TPrintRunResult& result) {
    // The pages take the paper set last, by the Page Size list or the last preview.
    TPage page{
        PagePreview1.GetPageWidth(puMillimeters), PagePreview1.GetPageHeight(puMillimeters), {}};
    TPageCanvas canvas(page);
    const int pages = Settings.pageCount;
    for (int p = 0; p < pages; ++p) {
        page.Items.clear();
        if (!ComposePage(sequence, canvas, p, false, &result)) {
            printer.AbortJob();
            return false;
        }
        printer.AddPage(page);
        if (p == pages / 2) KillHereForTest("composing");
        if (!reporter_.PrintProgress(p + 1, pages)) {
            printer.AbortJob();
            result.Cancelled = true;
            reporter_.Information("The print run was cancelled; nothing was printed.");
            return false;
        }
    }
    return true;
}

TPrintRunResult TLabelJob::printClick(const TPrintTarget& target) {
    TPrintRunResult result;
    // 1. The printer, by its name.
    if (!target.IsPdfFile() && target.Printer.empty()) {
        reporter_.Information("No printer is selected.");
        return result;
    }
    // 2 to 5. Gather (a text that does not convert ends the run), the symbol's height, the
    // sequence's start, the first label's picture.
    TValueSequence sequence(Barcode1, reporter_);
    if (!StartCommand(sequence, true)) return result;
    if (RefuseCutSheet()) return result; // labels left out of a sheet are not a print
    if (Settings.pageCount > MaxPagesPerRun) {
        reporter_.Error("A print run can have at most " + std::to_string(MaxPagesPerRun) +
                        " pages.");
        return result;
    }
    TRunRecord record;
    if (!FollowSharedSeries(record, sequence)) return result;
    KillHereForTest("series-looked-up");
    // Every value formed and read back first; the ledger reserves the values formed there.
    TFormedRun planned;
    if (RefuseMisreadLabels(sequence, planned)) return result;
    // The run and all its values go into the ledger before its first page is composed.
    if (!ReserveInLedger(target, record, planned)) return result;
    if (!StartAtReservedPosition(record, sequence)) return result;
    const std::vector<std::string>& reserved = planned.Values;
    KillHereForTest("reserved");
    // 6 to 9. The pages, streamed into the target's job; the preview stays as it is.
    TPagePrinter printer;
    TPagePrinter::THandOver handOver;
    {
        const BusyScope busy(reporter_);
        std::vector<std::string> composed;
        composedValues_ = &composed;
        try {
            if (target.IsPdfFile())
                printer.BeginPdfJob(target.PdfFile, target.PdfDpi, JobTitle);
            else
                printer.BeginPrinterJob(target.Printer, JobTitle, PrintOffsetFor(target));
            if (!ComposeRun(sequence, printer, result)) {
                composedValues_ = nullptr;
                if (result.Cancelled)
                    record.Cancelled("cancelled by the user", reporter_);
                else
                    record.Failed("a label value was rejected", reporter_);
                result.Labels = 0;
                result.FirstValue.clear();
                result.LastValue.clear();
                return result;
            }
            composedValues_ = nullptr;
            if (!ComposedAsReserved(composed, reserved, printer, record)) return TPrintRunResult{};
            if (!record.StillReachable(reporter_)) {
                printer.AbortJob();
                return TPrintRunResult{};
            }
            handOver = printer.EndJob(TPage{PagePreview1.GetPageWidth(puMillimeters),
                                            PagePreview1.GetPageHeight(puMillimeters),
                                            {}});
        } catch (const Exception& e) {
            composedValues_ = nullptr;
            printer.AbortJob();
            record.Failed(e.Message(), reporter_);
            reporter_.Error(e.Message());
            return TPrintRunResult{};
        }
    }
    KillHereForTest("handed-over");
    result.Printed = true;
    result.Pages = std::max(Settings.pageCount, 1); // no page: one blank page
    result.JobId = handOver.JobId;
    result.Held = handOver.Held;
    result.Printer = target.IsPdfFile() ? std::string() : target.Printer;
    // The ledger and the job file learn at once where the numbering stands, so that neither a
    // crash nor a killed program later prints these values again. A reprint moves neither.
    record.Printed(result.Pages, result.JobId, reporter_);
    if (!reprint_) {
        result.NextPrefix = sequence.Prefix();
        result.NextCounter = sequence.Counter();
        // 10. Hand the sequence back: the next run starts where this one stopped.
        Controls.barcodeText.Text = result.NextPrefix;
        Controls.value.Text = IntToStr(result.NextCounter);
        SaveContinuation();
    }
    Controls.SetStartLabelPosition(1); // the start was this run's: the next sheet is whole
    if (result.Held)
        reporter_.Information("The printer \"" + result.Printer + "\" holds the print job " +
                              std::to_string(result.JobId) + " until it is released" +
                              (handOver.Reason.empty() ? "" : " (" + handOver.Reason + ")") + ".");
    reporter_.PrintRunPrinted(result);
    // 12. The preview of the next sheet.
    refreshClick();
    return result;
}
