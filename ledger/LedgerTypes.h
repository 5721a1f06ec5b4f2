#pragma once
// What the print ledger records and answers: runs of labels, their values and states, and the
// shared series. Values are label texts in the job's code page (Windows-1252 bytes), kept as
// bytes and compared exactly.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using TRunId = long long; // as the databases count

enum class TRunKind { Print, Reprint };
enum class TRunState { Reserved, Printed, Failed, Cancelled };

const char* RunKindName(TRunKind kind);    // "print", "reprint"
const char* RunStateName(TRunState state); // "reserved", "printed", "failed", "cancelled"

// The numbering a counting job continues: its symbology, its prefix and Length as gathered, and
// its Increment. Runs of one key continue each other; a shared series is one key.
struct TSeriesKey {
    std::string Symbology; // the Format list's caption, e.g. "Code 128"
    std::string Prefix;    // Initial String as gathered (Windows-1252)
    std::int32_t Length = 0;
    std::int32_t Increment = 0;
    bool operator==(const TSeriesKey&) const = default;
};

// Where a numbering stands: the working prefix (with its rollovers) and the counter of the next
// label.
struct TSeriesPosition {
    std::string Prefix;
    std::int32_t Counter = 0;
    bool operator==(const TSeriesPosition&) const = default;
};

// A print run about to be composed.
struct TRunRequest {
    TSeriesKey Series;
    std::vector<std::string> Values; // every label value, in print order
    // False for jobs that repeat one value on purpose (Increment 0 or Length 0): the values are
    // recorded but neither checked against earlier runs nor taken.
    bool CheckValues = true;
    TSeriesPosition Next; // the continuation after the run's last label
    std::string JobBytes; // the job file as printed (888 bytes)
    std::string Target;   // the printer's name or the PDF file
    std::int32_t Pages = 0;
    std::string User; // empty: the login name
    std::string Host; // empty: this machine's name
};

// A shared series run: the values are formed from the series' position inside the reservation's
// transaction. The maker returns the run's values and the continuation after them.
struct TSeriesValues {
    std::vector<std::string> Values;
    TSeriesPosition Next;
};
using TSeriesValueMaker = std::function<TSeriesValues(const TSeriesPosition& from)>;

// A shared series as the ledger holds it: its key (the prefix where it began) and where its
// numbering stands.
struct TSeriesStanding {
    TSeriesKey Key;
    TSeriesPosition Next;
};

struct TSeriesReservation {
    TRunId Run = 0;
    TSeriesPosition From; // where the run's numbering started
    TSeriesValues Taken;  // its values and the series' continuation after them
};

// A reprint of labels first..last (1-based positions within the original run's values).
struct TReprintRequest {
    TRunId Original = 0;
    std::int64_t First = 1;
    std::int64_t Last = 1;
    std::string Target;
    std::int32_t Pages = 0;
    std::string User;
    std::string Host;
};

// One line of the history.
struct TRunSummary {
    TRunId Id = 0;
    TRunKind Kind = TRunKind::Print;
    TRunState State = TRunState::Reserved;
    std::int64_t ReservedAtMs = 0; // milliseconds since the epoch, UTC
    std::optional<std::int64_t> FinishedAtMs;
    std::string User;
    std::string Host;
    std::string Target;
    TSeriesKey Series;
    std::string FirstValue;
    std::string LastValue;
    std::int64_t Labels = 0;
    std::int32_t Pages = 0;
    bool Checked = true;            // the values were checked against earlier runs and taken
    bool FromSeries = false;        // numbered by a shared series
    std::optional<TRunId> Original; // of a reprint
    std::string Reason;             // of a failed or cancelled run
    std::string PrintJob;           // the print system's job id, when it gave one
};

struct TRunDetails {
    TRunSummary Summary;
    std::string JobBytes; // a reprint's are its original's
    std::optional<TSeriesPosition> Next;
    std::vector<std::string> Values; // a reprint's: the reprinted range
};

// Consecutive values of a request that one earlier run holds.
struct TTakenRange {
    std::string First;
    std::string Last;
    std::int64_t Count = 0;
    TRunId Run = 0;
    TRunState State = TRunState::Printed;
    std::int64_t AtMs = 0; // when the run printed them, or reserved them if it did not print
    std::string Target;
};

// Every failure of the ledger; the message is complete and meant for the user.
class ELedgerError : public std::runtime_error {
public:
    enum class TKind {
        Unreachable, // cannot be opened or reached
        Locked,      // another program holds it
        Damaged,     // not a ledger, or corrupt
        NetworkFileSystem,
        NewerSchema,
        ValuesTaken, // EValuesTaken
        BadRequest,  // a run or range that does not exist, a state change out of order
        Failed,      // any other database failure
    };
    ELedgerError(TKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}
    TKind Kind() const { return kind_; }

private:
    TKind kind_;
};

// A run would print values that earlier runs took; Ranges says which.
class EValuesTaken : public ELedgerError {
public:
    EValuesTaken(const std::string& message, std::vector<TTakenRange> ranges)
        : ELedgerError(TKind::ValuesTaken, message), Ranges(std::move(ranges)) {}
    std::vector<TTakenRange> Ranges;
};
