// The print ledger's speed on the hot path of a print run: reserving a run's values and marking
// it printed (1,000 pages of the default job are 30,000 values), a shared series' reservation,
// and finding which values of a refused run earlier runs hold. On an SQLite file in a temporary
// folder, and on PostgreSQL when QUBRIN_TEST_POSTGRES_URL names a server (scripts/bench-ledger.sh
// starts one), in a database of its own that is dropped at the end.
#include "Ledger.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::vector<std::string> Values(int first, int count) {
    std::vector<std::string> values;
    values.reserve(std::size_t(count));
    char text[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, "VORDA-%07d", first + i);
        values.emplace_back(text);
    }
    return values;
}

TRunRequest Request(int first, int count) {
    TRunRequest request;
    request.Series = {"Code 128", "VORDA-", 7, 1};
    request.Values = Values(first, count);
    request.Next = {"VORDA-", first + count};
    request.JobBytes = std::string(888, '\1');
    request.Target = "QubrinPDF";
    request.Pages = count / 30;
    return request;
}

// The ledgers the benchmarks run on, made once.
struct TLedgers {
    QTemporaryDir folder;
    std::string sqlite = folder.filePath("ledger.sqlite").toStdString();
    std::string server; // the PostgreSQL server's URL, or empty
    std::string postgres;
    std::string database = "qubrin_bench_" + std::to_string(getpid());

    void AdminExec(const QString& sql) {
        const TLedgerLocation where = ParseLedgerLocation(server);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "bench-admin");
            db.setHostName(QString::fromStdString(where.Host));
            db.setPort(where.Port);
            db.setUserName(QString::fromStdString(where.User));
            db.setDatabaseName(QString::fromStdString(where.Database));
            if (db.open()) QSqlQuery(db).exec(sql);
            db.close();
        }
        QSqlDatabase::removeDatabase("bench-admin");
    }

    TLedgers() {
        if (const char* url = std::getenv("QUBRIN_TEST_POSTGRES_URL"); url && *url) {
            server = url;
            AdminExec(QString::fromStdString("CREATE DATABASE " + database));
            postgres = server.substr(0, server.rfind('/') + 1) + database;
        }
    }
    ~TLedgers() {
        if (!server.empty())
            AdminExec(
                QString::fromStdString("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)"));
    }
};

TLedgers* ledgers = nullptr;

std::unique_ptr<TLedger> OpenOrSkip(benchmark::State& state, bool postgres) {
    if (postgres && ledgers->postgres.empty()) {
        state.SkipWithError("no PostgreSQL server (QUBRIN_TEST_POSTGRES_URL)");
        return nullptr;
    }
    return std::make_unique<TLedger>(postgres ? ledgers->postgres : ledgers->sqlite);
}

// Counters run on across benchmarks, so every run takes values no run has taken.
int nextCounter = 1;

void ReserveAndMarkPrinted(benchmark::State& state, bool postgres) {
    auto ledger = OpenOrSkip(state, postgres);
    if (!ledger) return;
    const int labels = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const TRunRequest request = Request(nextCounter, labels);
        nextCounter += labels;
        state.ResumeTiming();
        ledger->MarkPrinted(ledger->ReserveRun(request), request.Pages);
    }
    state.SetItemsProcessed(state.iterations() * labels);
}

void ReserveSeries(benchmark::State& state, bool postgres) {
    auto ledger = OpenOrSkip(state, postgres);
    if (!ledger) return;
    const int labels = int(state.range(0));
    TRunRequest request = Request(1, 0);
    request.Series.Prefix = "SERIES-";
    const auto make = [labels](const TSeriesPosition& from) {
        std::vector<std::string> values = Values(from.Counter, labels);
        for (std::string& value : values)
            value.replace(0, 6, "SERIES");
        return TSeriesValues{std::move(values), {from.Prefix, from.Counter + labels}};
    };
    for (auto _ : state)
        ledger->MarkPrinted(ledger->ReserveSeriesRun(request, {"SERIES-", 1}, make).Run, 1);
    state.SetItemsProcessed(state.iterations() * labels);
}

// A run whose values were all printed before: the refusal with its ranges.
void RefuseTakenValues(benchmark::State& state, bool postgres) {
    auto ledger = OpenOrSkip(state, postgres);
    if (!ledger) return;
    const int labels = int(state.range(0));
    const TRunRequest request = Request(nextCounter, labels);
    nextCounter += labels;
    ledger->MarkPrinted(ledger->ReserveRun(request), request.Pages);
    for (auto _ : state) {
        try {
            ledger->ReserveRun(request);
            state.SkipWithError("not refused");
        } catch (const EValuesTaken& taken) {
            benchmark::DoNotOptimize(taken.Ranges.size());
        }
    }
    state.SetItemsProcessed(state.iterations() * labels);
}

} // namespace

BENCHMARK_CAPTURE(ReserveAndMarkPrinted, Sqlite, false)
    ->Arg(3000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReserveAndMarkPrinted, Postgres, true)
    ->Arg(3000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReserveSeries, Sqlite, false)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReserveSeries, Postgres, true)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RefuseTakenValues, Sqlite, false)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RefuseTakenValues, Postgres, true)->Arg(30000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TLedgers made;
    ledgers = &made;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
