#pragma once
// "Which of these values were printed before, by which runs": the values of a request that
// earlier runs hold, grouped into ranges, and the message that names them.
#include "LedgerTypes.h"

#include <map>
#include <string>
#include <vector>

// holders[i] is the run that holds values[i], 0 when none does. Consecutive values held by one
// run form one range, in the request's order.
std::vector<TTakenRange> GroupTakenRanges(const std::vector<std::string>& values,
                                          const std::vector<TRunId>& holders,
                                          const std::map<TRunId, TRunSummary>& runs);

// One sentence a range, such as "VORDA-0001 to VORDA-0030 were printed on 2026-12-12 14:03
// (run 17, QubrinPDF)." in local time; at most MaxRangesNamed ranges, then how many more.
// Windows-1252, like the values.
inline constexpr std::size_t MaxRangesNamed = 5;
std::string TakenValuesMessage(const std::vector<TTakenRange>& ranges);
