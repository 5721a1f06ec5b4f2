/*
 * Lists the ledger's print runs and reprints, newest first, at most --last of them. The ledger is
 * opened at the location ChosenLedgerLocation picks from --ledger. Its errors are rethrown as the
 * program's Exception. The output is either CSV, with a header and one record per run, or one
 * aligned text line per run.
 */
#include "HistoryCommand.h"

#include "AnsiArgs.h"
#include "Exceptions.h"
#include "Ledger.h"
#include "Options.h"
#include "RunHistory.h"

#include <climits>
#include <iomanip>

int RunHistory(std::span<const std::string> args, std::ostream& out) {
    Options options("history", {.flags = {"csv"}, .valued = {"last"}, .files = {"ledger"}},
                    HelpText(HistoryUsage, "Lists the print runs and reprints that the ledger "
                                           "holds, newest first (the last 20\nunless --last "
                                           "says how many).\n"));
    options.Parse(args);
    // The count defaults to 20 and must be at least 1.
    const int last = options.Int("last", 20, 1, INT_MAX);
    std::vector<TRunSummary> runs;
    try {
        TLedger ledger(ChosenLedgerLocation(options.Value("ledger").value_or("")));
        runs = ledger.History(last);
    } catch (const ELedgerError& e) {
        throw Exception(e.what());
    }
    if (options.Has("csv")) {
        out << CsvRecord(HistoryColumns()) << '\n';
        for (const TRunSummary& run : runs)
            out << AnsiToUtf8(CsvRecord(HistoryCells(run))) << '\n';
        return 0;
    }
    for (const TRunSummary& run : runs) {
        // std::left persists across rows, so std::right is restored here; otherwise the next row's
        // five-wide Id would be left-aligned.
        out << std::setw(5) << run.Id << "  " << RunTime(run) << "  " << std::left << std::setw(9)
            << RunStateName(run.State) << std::setw(8) << RunKindName(run.Kind) << std::right
            << AnsiToUtf8(RunValues(run)) << "  (" << run.Labels << " labels, " << run.Pages
            << (run.Pages == 1 ? " page" : " pages") << ")  " << AnsiToUtf8(RunTarget(run));
        if (!run.Reason.empty()) out << "  " << AnsiToUtf8(run.Reason);
        out << '\n';
    }
    return 0;
}
