#pragma once
// A print run's record in the ledger: reserved with all its values before its first page is
// composed, then marked printed, failed or cancelled. Values that earlier runs printed are
// printed again only when the user agrees, and then count as a reprint of those runs; the
// run's new values are taken as usual. No page is printed that the ledger does not hold.
#include "JobReporter.h"
#include "Ledger.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TRunRecord {
public:
    // Opens the ledger at location (a path or URL; empty: the one in force) and reserves the
    // run. False, with the reason shown, when the ledger cannot be opened, the user does not
    // want values printed again, or the ledger refuses the run: nothing may be printed then.
    bool Reserve(const std::string& location, const TRunRequest& request, IJobReporter& reporter);

    // A counting job on a shared ledger: the run's values come from the series `request.Series`
    // names, from where it stands (start when it is new), formed by make. False, with the reason
    // shown, when the ledger refuses the run or cannot be reached: nothing may be printed then.
    bool ReserveFromSeries(const std::string& location, const TRunRequest& request,
                           const TSeriesPosition& start, const TSeriesValueMaker& make,
                           IJobReporter& reporter);
    // The run is numbered by this shared series (see SeriesKeyOf); none: by its own values.
    void NumberBySeries(const TSeriesKey& key) { seriesKey_ = key; }
    const std::optional<TSeriesKey>& SeriesKey() const { return seriesKey_; }
    // Where the series stood when the run reserved its values; none for other runs.
    const std::optional<TSeriesPosition>& SeriesPosition() const { return seriesFrom_; }

    // Records a reprint of an earlier run's labels; it takes no values.
    bool ReserveReprint(const std::string& location, const TReprintRequest& request,
                        IJobReporter& reporter);

    // The pages reached the printer or the PDF file.
    void Printed(int pages, int printJob, IJobReporter& reporter);
    // The run ended before its pages reached the target; its new values are given back unless
    // some of them may have been printed (keepValues).
    void Failed(const std::string& reason, IJobReporter& reporter, bool keepValues = false);
    void Cancelled(const std::string& reason, IJobReporter& reporter);

    // Just before the pages are handed over: a shared ledger still answers (connecting once more
    // after a server restart). False, with the message shown, when it does not: the pages are not
    // handed over, for the run's outcome could not be recorded. Always true for a file.
    bool StillReachable(IJobReporter& reporter);

    // Opens the ledger at location for the run; later calls keep the one open. False, with the
    // message shown, when it cannot be opened.
    bool Open(const std::string& location, IJobReporter& reporter);
    TLedger* Ledger() const { return ledger_.get(); }

    bool Reserved() const { return !runs_.empty(); }
    // The runs recorded for this print run: its own, and its reprints of earlier runs' values.
    const std::vector<TRunId>& Runs() const { return runs_; }

private:
    bool ReserveWithReprints(const TRunRequest& request, const EValuesTaken& taken);

    std::unique_ptr<TLedger> ledger_;
    std::vector<TRunId> runs_;
    std::optional<TSeriesKey> seriesKey_;
    std::optional<TSeriesPosition> seriesFrom_;
};

// The ledger a front end names, opened, or the message why it cannot be.
std::unique_ptr<TLedger> OpenLedger(const std::string& location, std::string& whyNot);

// The message of a ledger that cannot be opened, for a run that therefore prints nothing.
std::string LedgerUnusableMessage(const std::string& reason);

// For tests of a killed program: when QUBRIN_TEST_KILL_AT names this stage, the process ends
// itself at once with SIGKILL, as a crash or a power cut would end it there. When
// QUBRIN_TEST_STOP_AT names it, the process stops (SIGSTOP) until it is continued, for tests
// that change the world (a server restarted) at that moment.
void KillHereForTest(const char* stage);
