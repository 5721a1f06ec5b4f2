#pragma once
// qubrin-cli history: the print runs and reprints the ledger holds, newest first.
#include <ostream>
#include <span>
#include <string>

inline constexpr const char* HistoryUsage =
    "qubrin-cli history [--ledger FILE|URL] [--last N] [--csv]";

// Prints the last N runs (default 20) as a table, or with --csv one record per run after a
// header. 0, or 1 when the ledger cannot be read.
int RunHistory(std::span<const std::string> args, std::ostream& out);
