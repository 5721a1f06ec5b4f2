/*
 * Ties print runs to the ledger. TRunRecord opens the ledger once into ledger_ and reserves a
 * run's values before printing through ReserveRun, ReserveSeriesRun or RecordReprint. It keeps
 * each reserved run id in runs_, and afterwards Printed, Failed or Cancelled marks every id there.
 * When requested values belong to earlier runs and the user agrees, those are recorded as reprints
 * of those runs and only the rest becomes a new run. Marking retries once on an unreachable server
 * and reports a failure as a warning.
 */
#include "RunLedger.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

std::string LedgerUnusableMessage(const std::string& reason) {
    // The reason comes first, then the note that nothing was printed.
    return reason +
           " Nothing was printed: a print run that the ledger cannot record does not start.";
}

// Any ELedgerError while opening ends in nullptr, with its message in whyNot.
std::unique_ptr<TLedger> OpenLedger(const std::string& location, std::string& whyNot) {
    try {
        return std::make_unique<TLedger>(ChosenLedgerLocation(location));
    } catch (const ELedgerError& e) {
        whyNot = e.what();
        return nullptr;
    }
}

void KillHereForTest(const char* stage) {
    const char* wanted = std::getenv("QUBRIN_TEST_KILL_AT");
    // When the kill variable names this stage, the process ends at once with SIGKILL; the stop
    // variable pauses it with SIGSTOP instead.
    if (wanted && std::strcmp(wanted, stage) == 0) ::kill(::getpid(), SIGKILL);
    const char* stop = std::getenv("QUBRIN_TEST_STOP_AT");
    if (stop && std::strcmp(stop, stage) == 0) ::kill(::getpid(), SIGSTOP);
}

namespace {

// A server that went away and came back breaks the open connection; the first statement after
// it fails and the next one connects again. One more try tells a restart from an outage.
template <class TCall> auto AgainIfUnreachable(TCall&& call) {
    try {
        return call();
    } catch (const ELedgerError& e) {
        // Only Unreachable gets a second call; errors of other kinds, and a second failure,
        // propagate.
        if (e.Kind() != ELedgerError::TKind::Unreachable) throw;
        return call();
    }
}

} // namespace

bool TRunRecord::Open(const std::string& location, IJobReporter& reporter) {
    // An open ledger is reused, so reserving and marking share one connection.
    if (ledger_) return true;
    std::string whyNot;
    ledger_ = OpenLedger(location, whyNot);
    if (!ledger_) reporter.Error(LedgerUnusableMessage(whyNot));
    return ledger_ != nullptr;
}

bool TRunRecord::Reserve(const std::string& location, const TRunRequest& request,
                         IJobReporter& reporter) {
    if (!Open(location, reporter)) return false;
    try {
        // The inner try handles values already taken; any ELedgerError, including one from
        // ReserveWithReprints, reaches the outer handler.
        try {
            runs_.push_back(ledger_->ReserveRun(request));
            return true;
        } catch (const EValuesTaken& taken) {
            if (!reporter.ConfirmReprint(std::string(taken.what()) +
                                         " Print them again as a reprint?")) {
                reporter.Error(std::string(taken.what()) + " Nothing was printed.");
                return false;
            }
            return ReserveWithReprints(request, taken);
        }
    } catch (const ELedgerError& e) {
        // Reprints recorded before the refusal never reached a printer.
        Failed(e.what(), reporter);
        // Emptied after the failure is recorded, so later Printed, Failed or Cancelled calls mark
        // nothing.
        runs_.clear();
        reporter.Error(LedgerUnusableMessage(e.what()));
        return false;
    }
}

bool TRunRecord::ReserveFromSeries(const std::string& location, const TRunRequest& request,
                                   const TSeriesPosition& start, const TSeriesValueMaker& make,
                                   IJobReporter& reporter) {
    if (!Open(location, reporter)) return false;
    try {
        const TSeriesReservation reservation = ledger_->ReserveSeriesRun(request, start, make);
        runs_.push_back(reservation.Run);
        seriesFrom_ = reservation.From;
        return true;
    } catch (const EValuesTaken& taken) {
        // Another job's runs hold values on the series' way; printing them again is a reprint
        // of those runs, never a series run.
        reporter.Error(std::string(taken.what()) + " Nothing was printed.");
        return false;
    } catch (const ELedgerError& e) {
        reporter.Error(LedgerUnusableMessage(e.what()));
        return false;
    }
}

bool TRunRecord::StillReachable(IJobReporter& reporter) {
    // Without an open, shared ledger there is nothing to probe; a shared one is probed with a
    // one-run History query, retried once.
    if (!ledger_ || !ledger_->IsShared()) return true;
    try {
        AgainIfUnreachable([&] { return ledger_->History(1); });
        return true;
    } catch (const ELedgerError& e) {
        reporter.Error(std::string(e.what()) +
                       " Nothing was printed: a print run that the ledger cannot record is not "
                       "handed over; its values stay reserved in the ledger.");
        return false;
    }
}

bool TRunRecord::ReserveReprint(const std::string& location, const TReprintRequest& request,
                                IJobReporter& reporter) {
    if (!Open(location, reporter)) return false;
    try {
        runs_.push_back(ledger_->RecordReprint(request));
        return true;
    } catch (const ELedgerError& e) {
        reporter.Error(LedgerUnusableMessage(e.what()));
        return false;
    }
}

// The values earlier runs hold are recorded as reprints of those runs; the rest, if any, as the
// run's own, taken as usual.
bool TRunRecord::ReserveWithReprints(const TRunRequest& request, const EValuesTaken& taken) {
    const std::vector<std::string>& values = request.Values;
    std::vector<bool> reprinted(values.size(), false);
    std::size_t cursor = 0;
    for (const TTakenRange& range : taken.Ranges) {
        // Ranges are looked for in order from cursor, each after the last one matched. A range
        // whose First or Last is not found is skipped, and its values stay in the new run.
        std::size_t first = cursor;
        while (first < values.size() && values[first] != range.First)
            ++first;
        std::size_t last = first;
        while (last < values.size() && values[last] != range.Last)
            ++last;
        if (last >= values.size()) continue;
        for (std::size_t i = first; i <= last; ++i)
            reprinted[i] = true;
        cursor = last + 1;
        // Where the range lies among the original run's values.
        const TRunDetails original = ledger_->Run(range.Run);
        std::int64_t from = 0;
        while (from < std::int64_t(original.Values.size()) && original.Values[from] != range.First)
            ++from;
        // For values A1..A5 and a taken range A2..A3 of run 7: first = 1, last = 2, cursor = 3. If
        // run 7's values are A0..A3, then from = 2 and to = 3, recorded as positions 3 to 4, and
        // the new run keeps A1, A4 and A5.
        const std::int64_t to = from + std::int64_t(last - first);
        TReprintRequest reprint;
        reprint.Original = range.Run;
        reprint.First = from + 1;
        reprint.Last = to + 1;
        reprint.Target = request.Target;
        reprint.User = request.User;
        reprint.Host = request.Host;
        runs_.push_back(ledger_->RecordReprint(reprint));
    }
    TRunRequest rest = request;
    rest.Values.clear();
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!reprinted[i]) rest.Values.push_back(values[i]);
    // Placed first in runs_, the new run is the one that Printed gives the page count to.
    if (!rest.Values.empty()) runs_.insert(runs_.begin(), ledger_->ReserveRun(rest));
    return true;
}

void TRunRecord::Printed(int pages, int printJob, IJobReporter& reporter) {
    if (!ledger_) return;
    // A job number of 0 or less, as for a PDF file, is recorded as an empty text.
    const std::string job = printJob > 0 ? std::to_string(printJob) : std::string();
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        try {
            // The pages belong to the first record; the others share its job.
            AgainIfUnreachable([&] { ledger_->MarkPrinted(runs_[i], i == 0 ? pages : 0, job); });
        } catch (const ELedgerError& e) {
            // The run stays reserved and keeps its values: they were printed.
            reporter.Warning(std::string("The labels were printed, but the ledger could not "
                                         "record it: ") +
                             e.what());
        }
    }
}

void TRunRecord::Failed(const std::string& reason, IJobReporter& reporter, bool keepValues) {
    if (!ledger_) return;
    // keepValues is passed to the ledger for every run; a run that cannot be marked is reported as
    // a warning, and the rest are still tried.
    for (TRunId run : runs_) {
        try {
            AgainIfUnreachable([&] { ledger_->MarkFailed(run, reason, keepValues); });
        } catch (const ELedgerError& e) {
            reporter.Warning(e.what());
        }
    }
}

void TRunRecord::Cancelled(const std::string& reason, IJobReporter& reporter) {
    if (!ledger_) return;
    for (TRunId run : runs_) {
        try {
            AgainIfUnreachable([&] { ledger_->MarkCancelled(run, reason); });
        } catch (const ELedgerError& e) {
            reporter.Warning(e.what());
        }
    }
}
