#include "PagePrinter.h"

#include "CupsPrinters.h"
#include "Exceptions.h"
#include "PageRenderer.h"
#include "PdfSpool.h"

namespace {

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// How long the printer is asked about a job after the hand-over: a refusal comes at once, an
// aborted job within a second or two; a job that is printing by then is taken as printed.
constexpr std::chrono::milliseconds FateWait(2000);

} // namespace

TPagePrinter::TPagePrinter() = default;
TPagePrinter::~TPagePrinter() {
    AbortJob();
}

std::vector<std::string> TPagePrinter::Printers() {
    return CupsPrinterNames();
}

std::string TPagePrinter::DefaultPrinter() {
    return CupsDefaultPrinter();
}

void TPagePrinter::BeginPdfJob(const std::filesystem::path& file, int dpi,
                               const std::string& title) {
    AbortJob();
    spool_ = std::make_unique<TPdfSpool>(TPdfSpool::TDestination::File, file, title,
                                         PdfRenderOptions(dpi, PagePixelDpi));
    printer_.clear();
    title_ = title;
}

void TPagePrinter::BeginPrinterJob(const std::string& printer, const std::string& title,
                                   TPageOffset offset) {
    AbortJob();
    if (printer.empty()) throw Exception("No printer is selected.");
    const TCupsQueueState queue = CupsQueueState(printer);
    if (!queue.Exists) throw Exception("The printer " + Quoted(printer) + " is not available.");
    if (!queue.Accepting)
        throw Exception("The printer " + Quoted(printer) +
                        " is not accepting jobs: " + queue.Why("rejecting jobs") + ".");
    if (queue.Stopped)
        throw Exception("The printer " + Quoted(printer) + " is stopped: " + queue.Why("paused") +
                        ".");
    // Without a resolution from the printer, exact vectors that it places on its own dots.
    spool_ = std::make_unique<TPdfSpool>(TPdfSpool::TDestination::TemporaryFile,
                                         std::filesystem::path(), title,
                                         PdfRenderOptions(CupsPrinterDotsPerInch(printer)), offset);
    printer_ = printer;
    title_ = title;
}

void TPagePrinter::AddPage(const TPage& page) {
    if (!spool_) return;
    try {
        spool_->AddPage(page);
    } catch (...) {
        AbortJob();
        throw;
    }
}

TPagePrinter::THandOver TPagePrinter::EndJob(const TPage& blankPage) {
    THandOver handOver;
    if (!spool_) return handOver;
    const std::unique_ptr<TPdfSpool> spool = std::move(spool_); // a temporary spool goes with it
    spool->Finish(blankPage);
    if (printer_.empty()) return handOver;

    handOver.JobId =
        CupsSubmitPdf(printer_, title_, spool->FileName(), blankPage.WidthMm, blankPage.HeightMm);
    const TCupsJobFate fate = CupsAwaitJobFate(printer_, handOver.JobId, FateWait);
    handOver.Reason = fate.Reason;
    handOver.Held = fate.State == TCupsJobFate::TState::Held;
    if (fate.State == TCupsJobFate::TState::Refused) {
        // Cancelled, so that it does not print later when someone starts the printer again.
        if (!fate.Ended) CupsCancelJob(printer_, handOver.JobId);
        throw Exception("The printer " + Quoted(printer_) + " did not print the job " +
                        std::to_string(handOver.JobId) + ": " + fate.Reason + ".");
    }
    return handOver;
}

void TPagePrinter::AbortJob() {
    if (!spool_) return;
    const std::unique_ptr<TPdfSpool> spool = std::move(spool_);
    spool->Abort();
}
