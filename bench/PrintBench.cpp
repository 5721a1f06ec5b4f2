// A print run's speed and memory: the default job (30 labels a page) printed into a PDF file,
// as the window's Print command does it, with the preview of the next sheet that follows.
//
//   qubrin-print-bench PAGES [FILE.pdf]
//
// prints one line: pages, labels, wall time of the run and the processor time it took, what the
// ledger's part of it costs (wall and processor time), the process's peak resident memory before
// and after the run, and the file's size. Peak memory only grows within a process, so runs of
// different lengths are compared in separate processes (scripts/bench-print.sh).
//
// The run is recorded, as every run is, in a fresh SQLite ledger in a temporary folder, or in
// the ledger QUBRIN_LEDGER names (a file or a postgresql:// URL); there the job continues from
// where the ledger's numbering stands, so that runs one after another print new values. A run
// cannot print unrecorded, so the ledger's part is timed on its own: after the run, the ledger is
// opened again and the same run (its job, its values, its target; under another symbology name,
// so that its values are free) reserved and marked printed, as the print run does it. The run
// without the ledger takes about "time" less "ledger":
//
//   build/default/bench/qubrin-print-bench 1000                 # SQLite
//   QUBRIN_LEDGER=postgresql://... build/default/bench/qubrin-print-bench 1000
#include "JobReporter.h"
#include "LabelJob.h"
#include "Ledger.h"

#include <QGuiApplication>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Reporter : IJobReporter {
    void Information(const std::string& m) override { std::fprintf(stderr, "%s\n", m.c_str()); }
    void Error(const std::string& m) override { std::fprintf(stderr, "error: %s\n", m.c_str()); }
    void FocusInitialString() override {}
    bool ConfirmContinuation(const std::string&) override { return true; }
};

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The ledger's calls of the run just printed, once more: opened, the run reserved with all its
// values, marked printed. Wall and processor seconds, or false when the ledger failed.
bool TimeLedgerCalls(const std::string& location, double& seconds, double& processor) {
    try {
        TRunRequest replay;
        {
            TLedger ledger(location);
            const std::vector<TRunSummary> last = ledger.History(1);
            if (last.empty()) return false;
            const TRunDetails run = ledger.Run(last[0].Id);
            replay.Series = run.Summary.Series;
            replay.Series.Symbology += " (bench replay)";
            replay.Values = run.Values;
            replay.Next = run.Next.value_or(TSeriesPosition{});
            replay.JobBytes = run.JobBytes;
            replay.Target = run.Summary.Target;
            replay.Pages = run.Summary.Pages;
            replay.CheckValues = run.Summary.Checked;
        }
        const double processorBefore = ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        TLedger ledger(location);
        ledger.MarkPrinted(ledger.ReserveRun(replay), replay.Pages, "1");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        processor = ProcessorSeconds() - processorBefore;
        return true;
    } catch (const ELedgerError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return false;
    }
}

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::atoi(argv[1]) < 0) {
        std::fprintf(stderr, "usage: %s PAGES [FILE.pdf]\n", argv[0]);
        return 2;
    }
    const int pages = std::atoi(argv[1]);
    const std::filesystem::path pdf =
        argc > 2 ? std::filesystem::path(argv[2])
                 : std::filesystem::temp_directory_path() /
                       ("qubrin-print-bench-" + std::to_string(getpid()) + ".pdf");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    Reporter reporter;
    TLabelJob job(reporter);
    job.StartUp(std::filesystem::path("/nonexistent/Qubrin.cfg")); // the default job
    const std::filesystem::path ledger =
        std::filesystem::temp_directory_path() /
        ("qubrin-print-bench-" + std::to_string(getpid()) + ".sqlite");
    if (qEnvironmentVariableIsEmpty("QUBRIN_LEDGER")) job.Ledger = ledger.string();
    job.GatherJobSettings();
    // A ledger of earlier runs: new values. The bench's job file is never saved, so each step
    // finds the run that continued the one before.
    while (job.OfferLedgerContinuation()) {}
    job.refreshClick(); // the window's first preview: fonts and Qt's PDF machinery are warm
    job.Controls.pageNo.Text = std::to_string(pages);

    const long before = PeakResidentKb();
    const double processorBefore = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    const TPrintRunResult run = job.printClick(TPrintTarget::IntoPdfFile(pdf));
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    const double processor = ProcessorSeconds() - processorBefore;
    const long peak = PeakResidentKb();

    if (!run.Printed) {
        std::fprintf(stderr, "the print run did not print\n");
        return 1;
    }
    double ledgerSeconds = 0, ledgerProcessor = 0;
    if (!TimeLedgerCalls(ChosenLedgerLocation(job.Ledger), ledgerSeconds, ledgerProcessor))
        return 1;
    std::error_code error;
    const auto bytes = std::filesystem::file_size(pdf, error);
    std::printf("pages %d  labels %ld  time %.3f s  cpu %.3f s  ledger %.3f s  ledger cpu %.3f s  "
                "peak memory %.1f MB (%.1f MB before the run)  file %.1f MB\n",
                run.Pages, run.Labels, seconds.count(), processor, ledgerSeconds, ledgerProcessor,
                peak / 1024.0, before / 1024.0, error ? 0.0 : double(bytes) / (1024.0 * 1024.0));
    if (argc <= 2) std::filesystem::remove(pdf, error);
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(ledger.string() + suffix, error);
    return 0;
}
