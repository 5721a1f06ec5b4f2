// The main window's printing commands: the print run, the printer's calibration, and the print
// history with its reprints.
#include "TBarCodeForm.h"

#include "Ansi.h"
#include "CalibrationPage.h"
#include "LocalFiles.h"
#include "PrinterCalibration.h"
#include "Reprint.h"
#include "RunLedger.h"
#include "TPrinterCalibrationForm.h"

#include <QScopeGuard>

void TBarCodeForm::printClick() {
    Command([this] {
        const auto endProgress = qScopeGuard([this] { ui_.EndPrintProgress(); });
        // The printer whose name the list shows, or the PDF file entry: a file the user names.
        TPrintTarget target = TPrintTarget::OnPrinter(job_.SelectedPrinter());
        if (job_.PdfFileSelected()) {
            const QString file =
                ui_.SaveFileName(this, {"Print to PDF File", "PDF files (*.pdf)", "pdf", true});
            if (file.isEmpty()) return;
            target = TPrintTarget::IntoPdfFile(LocalPath(file));
        }
        const TPrintRunResult run = job_.printClick(target);
        // A cancelled run changed nothing: the preview shows the first sheet of the job as it
        // stands.
        if (run.Cancelled) job_.refreshClick();
    });
}

// The offsets are stored when the window is closed with OK; the calibration page may be printed
// with the offsets shown before that.
void TBarCodeForm::calibrateClick() {
    Command([this] {
        const std::string printer = job_.SelectedPrinter();
        if (printer.empty() || job_.PdfFileSelected()) {
            ui_.Information(this, "Choose a printer in the list to calibrate it; PDF files are "
                                  "made without offsets.");
            return;
        }
        const double width = job_.PagePreview1.GetPageWidth(puMillimeters);
        const double height = job_.PagePreview1.GetPageHeight(puMillimeters);
        TPrinterCalibrationForm form(
            QString::fromStdString(printer), StoredPrinterOffset(printer),
            [&](TPageOffset offset) {
                try {
                    const int jobId = PrintCalibrationPage(printer, width, height, offset);
                    ui_.Information(&form, "The calibration page went to the printer \"" +
                                               QString::fromStdString(printer) + "\" as job " +
                                               QString::number(jobId) + ".");
                } catch (const std::exception& e) {
                    ui_.Error(&form, AnsiToQString(e.what()));
                }
            },
            this);
        ui_.RunModal(form);
        if (form.result() == QDialog::Accepted) StorePrinterOffset(printer, form.Offset());
    });
}

void TBarCodeForm::historyClick() {
    Command([this] {
        std::string whyNot;
        std::vector<TRunSummary> runs;
        if (const auto ledger = OpenLedger(job_.Ledger, whyNot))
            runs = ledger->History(HistoryRuns);
        else
            return Error(whyNot);
        THistoryDialog dialog(
            runs, job_.Controls.printer.Items, job_.SelectedPrinter(),
            [this](const THistoryDialog::TReprintAsked& asked) { Reprint(asked); });
        ui_.RunModal(dialog);
    });
}

// A job of its own takes the run's stored job: the window's job, file and numbering stay.
void TBarCodeForm::Reprint(const THistoryDialog::TReprintAsked& asked) {
    TPrintTarget target = TPrintTarget::OnPrinter(asked.Printer);
    if (asked.Printer == TLabelJob::PdfFileEntry) {
        const QString file =
            ui_.SaveFileName(this, {"Reprint to PDF File", "PDF files (*.pdf)", "pdf", true});
        if (file.isEmpty()) return;
        target = TPrintTarget::IntoPdfFile(LocalPath(file));
    }
    const auto endProgress = qScopeGuard([this] { ui_.EndPrintProgress(); });
    TLabelJob reprintJob(*this);
    reprintJob.Ledger = job_.Ledger;
    const TPrintRunResult run = reprintJob.reprintClick({asked.Run, asked.From, asked.To}, target);
    if (run.Printed)
        Information("Reprinted " + std::to_string(run.Labels) + " labels of run " +
                    std::to_string(asked.Run) + ", " + run.FirstValue + " to " + run.LastValue +
                    ".");
}
