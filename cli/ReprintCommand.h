#pragma once
// qubrin-cli reprint: labels of an earlier print run printed again, from the job as it was
// printed; neither the job file nor the numbering moves.
#include <ostream>
#include <span>
#include <string>

inline constexpr const char* ReprintUsage =
    "qubrin-cli reprint RUN [--from VALUE] [--to VALUE] [--printer NAME | --pdf FILE] "
    "[--dpi N] [--ledger FILE|URL]";

// 0 when the labels were printed, 1 when not (the message says why), 2 for bad arguments.
int RunReprint(std::span<const std::string> args, std::ostream& out);
