#pragma once
// qubrin-cli print: the job's print run as the window's Print command makes it, on a printer or
// into a PDF file; afterwards the job file continues the numbering.
#include <ostream>
#include <span>
#include <string>

inline constexpr const char* PrintUsage =
    "qubrin-cli print [--config FILE] [--printer NAME | --pdf FILE] [--dpi N] [--pages N] "
    "[--start N] [--list] [--ledger FILE|URL] [--reprint]";

// Bad arguments (an unknown printer, no target) raise UsageError; the result is 0 when the run
// printed (the job file then continues the numbering; what the preview of the next sheet finds
// wrong, or a job file that cannot be written, goes to stderr as a warning) and 1 when nothing
// was printed (the message is on stderr; the job file is left as it was). SIGINT and SIGTERM
// during the run stop it with nothing printed.
int RunPrint(std::span<const std::string> args, std::ostream& out);
