/*
 * Reprints a span of an earlier run. reprintClick reads the run from the ledger and finds the
 * asked values among its values. It writes the run's stored job bytes to a temporary file and
 * starts up on it, then sets the first value and the page count. It prints only when the loaded
 * job forms exactly the wanted values again. labelLimit_ and reprint_ are cleared again when
 * printClick returns.
 */
#include "Reprint.h"

#include "Convert.h"
#include "LabelJob.h"
#include "RunLedger.h"
#include "SheetGrid.h"
#include "SilentReporter.h"
#include "ValueSequence.h"

#include <QTemporaryDir>

#include <algorithm>

namespace {

// The 1-based position of a value among the run's values; 0 when it is not there.
std::int64_t PositionOf(const std::vector<std::string>& values, const std::string& value) {
    const auto found = std::find(values.begin(), values.end(), value);
    // For values {A, B, C}, "B" gives 2.
    return found == values.end() ? 0 : std::int64_t(found - values.begin()) + 1;
}

} // namespace

// Steps a fresh value sequence from the job's start to the given 1-based position and shows its
// prefix and counter; position 3 advances twice. If the sequence cannot start or step, the boxes
// keep their text.
void TLabelJob::StartAtLabel(std::int64_t position) {
    TBarcodeSymbol symbol;
    SilentReporter silent;
    TValueSequence sequence(symbol, silent);
    if (!sequence.Start(Settings, Controls.codeFormat.ItemIndex)) return;
    for (std::int64_t i = 1; i < position; ++i) {
        if (!sequence.NextValue(TValueSequence::TCommand::PrintRun)) return;
        sequence.Advance();
    }
    Controls.barcodeText.Text = sequence.Prefix();
    Controls.value.Text = IntToStr(sequence.Counter());
}

TPrintRunResult TLabelJob::reprintClick(const TReprintOrder& order, const TPrintTarget& target) {
    std::string whyNot;
    const std::unique_ptr<TLedger> ledger = OpenLedger(Ledger, whyNot);
    if (!ledger) {
        reporter_.Error(LedgerUnusableMessage(whyNot));
        return {};
    }
    TRunDetails run;
    try {
        run = ledger->Run(order.Run);
    } catch (const ELedgerError& e) {
        reporter_.Error(e.what());
        return {};
    }
    const std::string which = "run " + std::to_string(order.Run);
    // A reprint run is refused, and the message points to its original run.
    if (run.Summary.Kind == TRunKind::Reprint) {
        reporter_.Error("Run " + std::to_string(order.Run) +
                        " is a reprint; reprint its original run " +
                        std::to_string(run.Summary.Original.value_or(0)) + ".");
        return {};
    }
    if (run.Values.empty()) {
        reporter_.Error("Run " + std::to_string(order.Run) + " printed no label values.");
        return {};
    }
    const std::string range = run.Values.front() + " to " + run.Values.back();
    // A missing From or To means the run's first or last value; one that is given but not found
    // gives 0, which is refused below.
    const std::int64_t first = order.From ? PositionOf(run.Values, *order.From) : 1;
    const std::int64_t last =
        order.To ? PositionOf(run.Values, *order.To) : std::int64_t(run.Values.size());
    for (const auto& [value, position] : {std::pair{order.From, first}, {order.To, last}})
        if (value && position == 0) {
            reporter_.Error(*value + " is not among the values of " + which + " (" + range + ").");
            return {};
        }
    // For example, From at position 5 and To at position 2.
    if (last < first) {
        reporter_.Error(run.Values[first - 1] + " comes after " + run.Values[last - 1] + " in " +
                        which + "; give the first value first.");
        return {};
    }

    // The job as it was printed, in a file of its own: the user's job file stays as it is.
    const QTemporaryDir folder;
    const std::filesystem::path file = folder.filePath("Qubrin.cfg").toStdString();
    // A non-empty result from WriteFileReplacing counts as failure; the temporary folder is
    // removed when folder goes out of scope.
    if (!folder.isValid() || !WriteFileReplacing(file, run.JobBytes).empty()) {
        reporter_.Error("The job of " + which + " could not be set up for the reprint.");
        return {};
    }
    StartUp(file);
    // Cleared so that the run has no job file to save a continuation into.
    jobFile_.clear();
    // Settings are gathered once for StartAtLabel and the cell count, and again after the value
    // and page boxes change.
    GatherJobSettings();
    StartAtLabel(first);
    const std::int64_t labels = last - first + 1;
    // 50 labels on 21 cells need (50 + 20) / 21 = 3 pages; at least one cell keeps the division
    // from dividing by zero.
    const long long cells = std::max<long long>(SheetCellCount(Settings), 1);
    Controls.pageNo.Text = IntToStr(std::int32_t((labels + cells - 1) / cells));
    GatherJobSettings();
    labelLimit_ = labels;
    // The values formed again must be the run's own: the reprint prints nothing else.
    std::string nextPrefix;
    std::int32_t nextCounter = 0;
    const std::vector<std::string> wanted(run.Values.begin() + (first - 1),
                                          run.Values.begin() + last);
    if (PlannedRunValues(nextPrefix, nextCounter) != wanted) {
        labelLimit_ = -1;
        reporter_.Error("The job stored with " + which +
                        " does not form its values again; nothing was printed.");
        return {};
    }
    // Marks the coming print run as a reprint of order.Run, positions first to last.
    reprint_ = TReprintRequest{order.Run, first, last, {}, 0, {}, {}};
    const TPrintRunResult result = printClick(target);
    reprint_.reset();
    labelLimit_ = -1;
    return result;
}
