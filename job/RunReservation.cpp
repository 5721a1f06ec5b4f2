// The print run and the ledger: the run's values formed before its first page, reserved, and
// checked against the pages composed; the ledger's continuation offered at start.
#include "LabelJob.h"

#include "Convert.h"
#include "FormatList.h"
#include "PagePrinter.h"
#include "Preflight.h"
#include "RunLedger.h"
#include "SheetGrid.h"
#include "SilentReporter.h"
#include "ValueSequence.h"

#include <cstring>

namespace {

std::string FormatCaption(int index) {
    return index >= 0 && index < int(FormatList.size()) ? FormatList[index].Caption : "";
}

// Jobs that print one value on every label on purpose: recorded, not checked.
bool CountsValues(const LabelJobSettings& s) {
    return s.increment != 0 && s.length != 0;
}

TSeriesKey SeriesOf(const LabelJobSettings& s, int formatIndex) {
    return {FormatCaption(formatIndex),
            std::string(s.initialString, strnlen(s.initialString, JobTextMaxLength)), s.length,
            s.increment};
}

} // namespace

std::vector<std::string> TLabelJob::PlannedRunValues(std::string& nextPrefix,
                                                     std::int32_t& nextCounter) {
    std::vector<std::string> values;
    TBarcodeSymbol symbol;
    TJobControls controls = Controls;
    SilentReporter silent;
    TValueSequence sequence(symbol, controls, silent);
    if (!sequence.Start(Settings, Controls.codeFormat.ItemIndex)) return values;
    bool going = Controls.printBarcode.Checked;
    for (int page = 0; going && page < Settings.pageCount; ++page) {
        going = WalkSheetGrid(Settings, runStart_, page, [&](const TCell&) {
            if (labelLimit_ >= 0 && std::int64_t(values.size()) >= labelLimit_) return true;
            // A rejected value ends the run there, as its composition will.
            if (!sequence.NextValue(TValueSequence::TCommand::PrintRun, true)) return false;
            values.push_back(symbol.GetText());
            sequence.Advance();
            return true;
        });
    }
    nextPrefix = sequence.Prefix();
    nextCounter = sequence.Counter();
    return values;
}

bool TLabelJob::ReserveInLedger(const TPrintTarget& target, TRunRecord& record,
                                TFormedRun& planned) {
    if (reprint_) {
        TReprintRequest reprint = *reprint_;
        reprint.Target = target.IsPdfFile() ? std::filesystem::absolute(target.PdfFile).string()
                                            : target.Printer;
        reprint.Pages = std::max(Settings.pageCount, 1);
        return record.ReserveReprint(Ledger, reprint, reporter_);
    }
    TRunRequest request;
    request.JobBytes = JobBytes(); // gathers once more: the controls are as the run gathered them
    request.Series = SeriesOf(Settings, Controls.codeFormat.ItemIndex);
    request.CheckValues = CountsValues(Settings);
    request.Values = std::move(planned.Values);
    request.Next = {std::move(planned.NextPrefix), planned.NextCounter};
    request.Target =
        target.IsPdfFile() ? std::filesystem::absolute(target.PdfFile).string() : target.Printer;
    request.Pages = std::max(Settings.pageCount, 1);
    const bool reserved = record.Reserve(Ledger, request, reporter_);
    planned.Values = std::move(request.Values);
    return reserved;
}

bool TLabelJob::ComposedAsReserved(const std::vector<std::string>& composed,
                                   const std::vector<std::string>& reserved, TPagePrinter& printer,
                                   TRunRecord& record) {
    if (composed == reserved) return true;
    printer.AbortJob();
    const std::string reason = "the pages composed " + std::to_string(composed.size()) +
                               " label values, not the " + std::to_string(reserved.size()) +
                               " the ledger holds for the run";
    record.Failed(reason, reporter_);
    reporter_.Error("The print run was stopped: " + reason + ". Nothing was printed.");
    return false;
}

bool TLabelJob::OfferLedgerContinuation() {
    const LabelJobSettings& s = Settings;
    if (!CountsValues(s)) return false;
    std::string whyNot;
    const std::unique_ptr<TLedger> ledger = OpenLedger(Ledger, whyNot);
    if (!ledger) return false; // a print run says why, when it comes to one
    const TSeriesKey key = SeriesOf(s, Controls.codeFormat.ItemIndex);
    std::optional<TSeriesPosition> where;
    try {
        where = ledger->Continuation(key);
    } catch (const ELedgerError&) {
        return false;
    }
    if (!where) return false;
    // Further along: a prefix that rolled over, or a counter past the file's in the direction
    // the job counts.
    const bool further =
        where->Prefix != key.Prefix ||
        (s.increment > 0 ? where->Counter > s.initialValue : where->Counter < s.initialValue);
    if (!further) return false;
    const std::string question =
        "The ledger shows that this job's numbering stands further along than the job file "
        "says: the next label is Initial String \"" +
        where->Prefix + "\", Initial Value " + IntToStr(where->Counter) +
        ", not Initial String \"" + key.Prefix + "\", Initial Value " + IntToStr(s.initialValue) +
        " (a print run's continuation was not saved). Continue from there?";
    if (!reporter_.ConfirmContinuation(question)) return false;
    Controls.barcodeText.Text = where->Prefix;
    Controls.value.Text = IntToStr(where->Counter);
    GatherJobSettings();
    return true;
}
