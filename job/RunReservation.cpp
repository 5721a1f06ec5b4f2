// The print run and the ledger: the run's values formed before its first page, reserved, and
// checked against the pages composed; the ledger's continuation offered at start.
#include "LabelJob.h"

#include "Convert.h"
#include "FormatList.h"
#include "PagePrinter.h"
#include "Preflight.h"
#include "RunLedger.h"
#include "SharedSeries.h"
#include "SheetGrid.h"
#include "SilentReporter.h"
#include "ValueSequence.h"

#include <algorithm>
#include <cstring>

namespace {

std::string FormatCaption(int index) {
    return index >= 0 && index < int(FormatList.size()) ? FormatList[index].Caption : "";
}

// Jobs that print one value on every label on purpose: recorded, not checked; the others are
// the ones a shared ledger numbers from its series.
bool CountsValues(const LabelJobSettings& s) {
    return s.increment != 0 && s.length != 0;
}

TSeriesKey SeriesOf(const LabelJobSettings& s, int formatIndex) {
    return {FormatCaption(formatIndex),
            std::string(s.initialString, strnlen(s.initialString, JobTextMaxLength)), s.length,
            s.increment};
}

// Where the gathered job starts its numbering.
TSeriesPosition JobPosition(const LabelJobSettings& s) {
    return {std::string(s.initialString, strnlen(s.initialString, JobTextMaxLength)),
            s.initialValue};
}

bool IsSharedLedger(const std::string& location) {
    try {
        return ParseLedgerLocation(ChosenLedgerLocation(location)).Kind ==
               TLedgerLocation::TKind::Postgres;
    } catch (const ELedgerError&) {
        return false; // the run's reservation reports the location
    }
}

} // namespace

std::vector<std::string> TLabelJob::PlannedRunValues(std::string& nextPrefix,
                                                     std::int32_t& nextCounter,
                                                     const std::optional<TSeriesPosition>& from) {
    std::vector<std::string> values;
    TBarcodeSymbol symbol;
    SilentReporter silent;
    TValueSequence sequence(symbol, silent);
    LabelJobSettings settings = Settings;
    if (from) {
        const std::size_t size = std::min<std::size_t>(from->Prefix.size(), JobTextMaxLength);
        std::memset(settings.initialString, 0, sizeof settings.initialString);
        std::memcpy(settings.initialString, from->Prefix.data(), size);
        settings.initialValue = from->Counter;
    }
    if (!sequence.Start(settings, Controls.codeFormat.ItemIndex)) return values;
    bool going = Controls.printBarcode.Checked;
    for (int page = 0; going && page < Settings.pageCount; ++page) {
        going = WalkSheetGrid(Settings, runStart_, page, [&](const TCell&) {
            if (labelLimit_ >= 0 && std::int64_t(values.size()) >= labelLimit_) return true;
            // A rejected value ends the run there, as its composition will.
            if (!sequence.NextValue(TValueSequence::TCommand::PrintRun)) return false;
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
    request.Target =
        target.IsPdfFile() ? std::filesystem::absolute(target.PdfFile).string() : target.Printer;
    request.Pages = std::max(Settings.pageCount, 1);
    if (record.SeriesKey()) {
        // The values are formed inside the reservation, from where the series stands then; a
        // job set further along (labels skipped on purpose) takes the series with it.
        request.Series = *record.SeriesKey();
        const TSeriesPosition job = JobPosition(Settings);
        const std::int32_t increment = Settings.increment;
        TSeriesValues made;
        const auto make = [&](const TSeriesPosition& series) {
            made = {};
            made.Values = PlannedRunValues(made.Next.Prefix, made.Next.Counter,
                                           FurtherAlong(job, series, increment) ? job : series);
            return made;
        };
        if (!record.ReserveFromSeries(Ledger, request, job, make, reporter_)) return false;
        planned.Values = std::move(made.Values);
        planned.NextPrefix = std::move(made.Next.Prefix);
        planned.NextCounter = made.Next.Counter;
        return true;
    }
    request.Values = std::move(planned.Values);
    request.Next = {std::move(planned.NextPrefix), planned.NextCounter};
    const bool reserved = record.Reserve(Ledger, request, reporter_);
    planned.Values = std::move(request.Values);
    return reserved;
}

bool TLabelJob::FollowSharedSeries(TRunRecord& record, TValueSequence& sequence) {
    if (reprint_ || !CountsValues(Settings) || !IsSharedLedger(Ledger)) return true;
    // A station that cannot reach the series prints nothing: local numbering would hand out
    // values that another station may take at the same moment.
    if (!record.Open(Ledger, reporter_)) return false;
    const TSeriesKey job = SeriesOf(Settings, Controls.codeFormat.ItemIndex);
    TSeriesKey key = job;
    std::optional<TSeriesPosition> where;
    try {
        key = SeriesKeyOf(record.Ledger()->SeriesOfShape(job), job);
        where = record.Ledger()->Continuation(key);
    } catch (const ELedgerError& e) {
        reporter_.Error(LedgerUnusableMessage(e.what()));
        return false;
    }
    record.NumberBySeries(key);
    if (!where || !FurtherAlong(*where, JobPosition(Settings), Settings.increment)) return true;
    MoveToSeriesPosition(*where,
                         "The shared series of this job stands further along than its boxes");
    return StartCommand(sequence, true);
}

bool TLabelJob::StartAtReservedPosition(TRunRecord& record, TValueSequence& sequence) {
    const std::optional<TSeriesPosition>& series = record.SeriesPosition();
    if (!series) return true;
    const TSeriesPosition job = JobPosition(Settings);
    if (!FurtherAlong(*series, job, Settings.increment)) return true; // the run starts at the job's
    MoveToSeriesPosition(*series, "Another station printed from the shared series meanwhile");
    TFormedRun checked; // the values themselves are those the series reserved
    if (!StartCommand(sequence, true) || RefuseMisreadLabels(sequence, checked)) {
        record.Failed("the run could not start where the series stood", reporter_);
        return false;
    }
    return true;
}

void TLabelJob::MoveToSeriesPosition(const TSeriesPosition& where, const std::string& why) {
    const TSeriesPosition job = JobPosition(Settings);
    Controls.barcodeText.Text = where.Prefix;
    Controls.value.Text = IntToStr(where.Counter);
    reporter_.Information(why + ": the run starts at Initial String \"" + where.Prefix +
                          "\", Initial Value " + IntToStr(where.Counter) +
                          ", not Initial String \"" + job.Prefix + "\", Initial Value " +
                          IntToStr(job.Counter) + ".");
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
    TSeriesKey key = SeriesOf(s, Controls.codeFormat.ItemIndex);
    const std::string filePrefix = key.Prefix;
    std::optional<TSeriesPosition> where;
    try {
        if (ledger->IsShared()) key = SeriesKeyOf(ledger->SeriesOfShape(key), key);
        where = ledger->Continuation(key);
    } catch (const ELedgerError&) {
        return false;
    }
    if (!where) return false;
    // Further along: a prefix that rolled over, or a counter past the file's in the direction
    // the job counts.
    const bool further =
        where->Prefix != filePrefix ||
        (s.increment > 0 ? where->Counter > s.initialValue : where->Counter < s.initialValue);
    if (!further) return false;
    const std::string question =
        "The ledger shows that this job's numbering stands further along than the job file "
        "says: the next label is Initial String \"" +
        where->Prefix + "\", Initial Value " + IntToStr(where->Counter) +
        ", not Initial String \"" + filePrefix + "\", Initial Value " + IntToStr(s.initialValue) +
        " (a print run's continuation was not saved). Continue from there?";
    if (!reporter_.ConfirmContinuation(question)) return false;
    Controls.barcodeText.Text = where->Prefix;
    Controls.value.Text = IntToStr(where->Counter);
    GatherJobSettings();
    return true;
}
