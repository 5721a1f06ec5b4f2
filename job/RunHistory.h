#pragma once
// The ledger's history as the front ends show it: the same columns in the window's list and on
// the command line.
#include "LedgerTypes.h"

#include <string>
#include <vector>

// "2026-12-12 14:03", local time.
std::string RunTime(const TRunSummary& run);
// "VORDA-0001 to VORDA-0030", one value alone, or empty for a run without labels.
std::string RunValues(const TRunSummary& run);
// The printer or the PDF file; a reprint names its original run after it.
std::string RunTarget(const TRunSummary& run);

// The columns of the history, in order, and one run's cells (Windows-1252 texts).
const std::vector<std::string>& HistoryColumns();
std::vector<std::string> HistoryCells(const TRunSummary& run);
// One CSV record (RFC 4180 quoting) of the cells.
std::string CsvRecord(const std::vector<std::string>& cells);
