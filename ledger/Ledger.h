#pragma once
// The print ledger: every print run and reprint, its label values and its outcome, in an SQLite
// file (one station) or a PostgreSQL database (several stations sharing their series).
//
// A print run is reserved before its first page is composed and then marked printed, failed or
// cancelled, each in one transaction. A run that checks its values takes them: the database's
// unique index refuses a value of the same symbology that another run holds, so two runs at the
// same time, from any process or station, never both print a value.
//
// Failed and cancelled runs: a run that brought its own values (a job counting on one station)
// gives them back when it fails or is cancelled, since they never reached a printer, and they may
// be printed later. A run numbered by a shared series keeps them: the series has moved past them,
// they are its known gaps and the history shows them. A run that stays reserved (its program
// was killed after handing pages over) keeps its values too: they may have been printed.
//
// Every failure is an ELedgerError with a complete message in Windows-1252. One instance belongs
// to one thread.
#include "LedgerConnection.h"
#include "LedgerLocation.h"
#include "LedgerTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TLedger {
public:
    // Opens (creating or upgrading its tables) the ledger at a path or postgresql:// URL.
    explicit TLedger(const std::string& location, TLedgerOptions options = {});
    ~TLedger();

    const TLedgerLocation& Location() const;
    bool IsShared() const; // PostgreSQL

    // Records a print run as reserved with all its values. Throws EValuesTaken, naming the
    // ranges and the runs that hold them, when earlier runs hold any of its checked values.
    TRunId ReserveRun(const TRunRequest& request);

    // Reserves the next values of a shared series and records the run, in one transaction: the
    // series' position (start when the series is new) goes to make, whose values the run takes,
    // and the series continues after them. Two stations at once get consecutive ranges. The
    // request's Values and Next are not used; its Series names the series.
    TSeriesReservation ReserveSeriesRun(const TRunRequest& request, const TSeriesPosition& start,
                                        const TSeriesValueMaker& make);

    // The outcome of a reserved run (or reprint). printJob: the print system's job id, if any.
    void MarkPrinted(TRunId run, std::int32_t pages, const std::string& printJob = {});
    // keepValues: the values stay taken even for a run that would give them back, for a run
    // that stopped after some of its pages may have reached the printer.
    void MarkFailed(TRunId run, const std::string& reason, bool keepValues = false);
    void MarkCancelled(TRunId run, const std::string& reason, bool keepValues = false);

    // Records a reprint of labels first..last of an earlier print run, as reserved; it takes no
    // values. Mark it like a run.
    TRunId RecordReprint(const TReprintRequest& request);

    // The last count runs, newest first.
    std::vector<TRunSummary> History(int count);
    // One run with its stored job and values; throws BadRequest when there is none.
    TRunDetails Run(TRunId run);
    // Runs still reserved: never marked, their program ended or still running.
    std::vector<TRunSummary> OpenRuns();

    // Where a job's numbering really stands: the series' position, or the continuation after the
    // latest reserved or printed run of the key; none when the ledger holds neither.
    std::optional<TSeriesPosition> Continuation(const TSeriesKey& key);
    // The shared series of the key's symbology, Length and Increment, whatever their prefix.
    std::vector<TSeriesStanding> SeriesOfShape(const TSeriesKey& shape);

private:
    TRunId InsertRun(const TRunRequest& request, bool fromSeries,
                     const std::vector<std::string>& values, const TSeriesPosition& next);
    void InsertLabels(TRunId run, const std::string& symbology,
                      const std::vector<std::string>& values, bool taken);
    // Throws EValuesTaken naming the runs that hold any of the values; returns when none does.
    void ThrowIfTaken(const std::string& symbology, const std::vector<std::string>& values);
    void Finish(TRunId run, TRunState state, const std::string& reason, bool keepValues);
    std::optional<TRunSummary> FindRun(TRunId run);
    std::string NoRun(TRunId run) const;

    std::unique_ptr<TLedgerConnection> connection_;
};
