// The checks before printing: every value of a run of the default job (30 labels a page) formed
// and read back, for 1,000 pages (30,000 values), before the first page is composed.
#include "JobReporter.h"
#include "LabelJob.h"
#include "Preflight.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

struct QuietReporter : IJobReporter {
    void Information(const std::string&) override {}
    void Error(const std::string&) override {}
    void FocusInitialString() override {}
};

void BM_PreflightDefaultJob(benchmark::State& state) {
    QuietReporter reporter;
    TLabelJob job(reporter);
    job.LoadAtStart(std::filesystem::path("/nonexistent/Qubrin.cfg")); // the defaults
    job.GatherJobSettings();
    const int pages = int(state.range(0));
    TValueSequence started(job.Barcode1, reporter);
    if (!started.Start(job.Settings, job.Controls.codeFormat.ItemIndex)) {
        state.SkipWithError("the default job does not start");
        return;
    }
    for (auto _ : state) {
        const std::string problem = FindMisreadLabel(
            started, job.Barcode1, job.Settings, {pages, true, TValueSequence::TCommand::PrintRun});
        if (!problem.empty()) state.SkipWithError(problem.c_str());
        benchmark::DoNotOptimize(problem);
    }
    state.SetItemsProcessed(state.iterations() * pages * 30);
}
BENCHMARK(BM_PreflightDefaultJob)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
