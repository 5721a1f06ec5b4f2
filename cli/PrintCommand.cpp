#include "PrintCommand.h"

#include "AnsiArgs.h"
#include "CliJob.h"
#include "CliReporter.h"
#include "Convert.h"
#include "PrinterChoice.h"

#include <climits>
#include <csignal>
#include <utility>
#include <vector>

namespace {

std::string Counted(long n, const char* one) {
    return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
}

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) {
    stopRequested = 1;
}

// While a run composes its pages, SIGINT and SIGTERM ask it to stop: it aborts its spool, so
// nothing is printed and the job file stays as it was, instead of the process dying with a
// spool half written. A signal during the hand-over comes too late to stop it: the pages are
// then the print server's, and the run ends as printed, its continuation saved.
class StopOnSignals {
public:
    StopOnSignals() {
        stopRequested = 0;
        struct sigaction action {};
        action.sa_handler = RequestStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~StopOnSignals() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

private:
    struct sigaction previousInt_ {
    }, previousTerm_{};
};

} // namespace

int RunPrint(std::span<const std::string> args, std::ostream& out) {
    Options options("print",
                    {.flags = {"list", "reprint"},
                     .valued = {"printer", "dpi", "pages", "start"},
                     .files = {"config", "pdf", "ledger"}},
                    HelpText(PrintUsage, "Prints the job's pages as the window's Print command "
                                         "does, on a printer or into\na PDF file; the job file "
                                         "then continues the numbering. --start N begins\nthe "
                                         "first page at its label N, for a sheet used in part.\n"));
    options.Parse(args);
    if (options.Has("printer") && options.Has("pdf"))
        options.Fail("give --printer or --pdf, not both");
    const int dpi = options.Int("dpi", 0, 1, 4800);
    if (options.Has("dpi") && !options.Has("pdf"))
        options.Fail("--dpi is for --pdf; a printer prints at its own resolution");
    const int pages = options.Int("pages", 0, 0, INT_MAX);
    const std::filesystem::path config = ConfigPath(options);

    CliReporter reporter;
    reporter.AnswerReprint(options.Has("reprint"));
    TLabelJob job(reporter);
    job.Ledger = options.Value("ledger").value_or("");
    LoadJob(job, config);

    // The target: a printer of the list by name (it becomes the job's printer, as a choice in
    // the window's list does), a PDF file for this run only, or the job's own printer.
    TPrintTarget target;
    if (auto name = options.Value("printer")) {
        const int index = FindPrinter(job, *name);
        if (index < 0) options.Fail("unknown printer '" + *name + "' (" + PrinterNames(job) + ")");
        job.Controls.printer.SetItemIndex(index);
        target = TPrintTarget::OnPrinter(job.SelectedPrinter());
    } else if (auto pdf = options.Value("pdf")) {
        target = TPrintTarget::IntoNamedPdfFile(*pdf, dpi);
    } else if (job.PdfFileSelected()) {
        options.Fail("the job's printer is the \"" + std::string(TLabelJob::PdfFileEntry) +
                     "\" entry; give --pdf FILE, or --printer NAME (" + PrinterNames(job) + ")");
    } else if (job.Controls.printer.ItemIndex < 0) {
        options.Fail("no printer is selected (" + PrinterNames(job) +
                     "); give --printer NAME or --pdf FILE");
    } else {
        target = TPrintTarget::OnPrinter(job.SelectedPrinter());
    }
    if (options.Has("pages")) job.Controls.pageNo.Text = IntToStr(pages);
    const int start = ApplyStartOption(options, job);

    // The run's values, listed once it has printed.
    std::vector<std::pair<int, std::string>> labels;
    if (options.Has("list"))
        job.OnPrintRunLabel = [&labels](int page, const std::string& value) {
            labels.emplace_back(page, value);
        };

    // Held until the continuation is saved: a signal after the hand-over must not leave the job
    // file behind the labels printed.
    const StopOnSignals stop;
    reporter.CancelPrintRunOn(&stopRequested);
    const TPrintRunResult run = job.printClick(target);
    reporter.CancelPrintRunOn(nullptr);
    // A run that did not print hands nothing back: the file keeps the job as it was, and a
    // script may run it again.
    if (!run.Printed) {
        if (reporter.ReprintRefused())
            reporter.Note("qubrin-cli print: give --reprint to print them again as a reprint");
        return 1;
    }

    for (const auto& [page, value] : labels)
        out << page + 1 << '\t' << AnsiToUtf8(value) << '\n';
    out << "printed " << Counted(run.Pages, "page") << ", " << Counted(run.Labels, "label");
    if (run.Labels > 0)
        out << ", " << AnsiToUtf8(run.FirstValue) << " to " << AnsiToUtf8(run.LastValue);
    if (start > 1) out << ", page 1 from label " << start;
    if (target.IsPdfFile())
        out << " into " << target.PdfFile.string();
    else
        out << " on " << run.Printer << " (job " << run.JobId << (run.Held ? ", held" : "") << ")";
    out << '\n';
    out.flush();

    // The run saved its continuation into the job file right after the hand-over (a job file
    // that could not be written was a warning: the labels are printed, the status stays 0).
    if (!target.IsPdfFile()) RememberPrinter(run.Printer);
    return 0;
}
