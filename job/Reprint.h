#pragma once
// A reprint: labels of an earlier print run printed again from the job as it was printed (the
// job bytes the ledger keeps with the run), exactly the values asked for, recorded as a reprint.
// It takes no values and moves neither the job file nor the numbering.
#include "LedgerTypes.h"

#include <optional>
#include <string>

struct TReprintOrder {
    TRunId Run = 0;
    // The first and last value to print again (Windows-1252); none: the run's first or last.
    std::optional<std::string> From;
    std::optional<std::string> To;
};
