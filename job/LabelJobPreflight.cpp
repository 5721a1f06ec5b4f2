// The checks before printing, as the print run and the preview use them.
#include "LabelJob.h"

#include "Preflight.h"

bool TLabelJob::RefuseMisreadLabels(const TValueSequence& started, TFormedRun& formed) {
    const std::string problem =
        FindMisreadLabel(started, Barcode1, Settings,
                         {Settings.pageCount, Controls.printBarcode.Checked,
                          TValueSequence::TCommand::PrintRun, RunStart(), labelLimit_},
                         &formed);
    if (problem.empty()) return false;
    reporter_.Error(problem + " Nothing was printed.");
    return true;
}

void TLabelJob::WarnIfLabelsMisread() {
    // The preview's own start once more (it has passed it, so it says nothing), on a symbol of
    // its own: the check forms the values on copies.
    TBarcodeSymbol symbol;
    symbol.SetTyp(Barcode1.GetTyp());
    TValueSequence started(symbol, reporter_);
    if (!started.Start(Settings, Controls.codeFormat.ItemIndex)) return;
    const std::string problem = FindMisreadLabel(
        started, Barcode1, Settings,
        {1, Controls.printBarcode.Checked, TValueSequence::TCommand::Preview, RunStart()});
    if (!problem.empty()) reporter_.Warning(problem);
}
