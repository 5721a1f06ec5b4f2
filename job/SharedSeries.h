#pragma once
// A counting job on a shared ledger (PostgreSQL) takes its numbering from the ledger's series:
// the rules that find a job's series and compare two places in a numbering.
#include "LedgerTypes.h"

#include <cstdint>
#include <vector>

// Whether position a comes after position b in a numbering that counts by increment: a prefix
// further rolled over (its first character advanced), or the same prefix with a counter beyond
// b's in the direction of counting. Positions on different numberings are not comparable: false.
bool FurtherAlong(const TSeriesPosition& a, const TSeriesPosition& b, std::int32_t increment);

// The series that a job at position `at` (its key: the job's symbology, prefix as gathered,
// Length and Increment) is numbered by, among the series of its shape that the ledger holds.
//
// A series is keyed by the prefix the job had when the series began, never by the prefix a
// station's job file holds now. A run that rolls the prefix over ("VORDA-" to "WORDA-") hands
// the rolled prefix back to its own station's file only; the other stations' files still say
// "VORDA-". If the current prefix were the key, the rolled station would start a second series
// over the same values, and the two would collide at the database's unique index. So a job
// belongs to the series whose key is its prefix; else to the series whose path of rollovers
// passes through its prefix (the same characters after the first, the first character from the
// key's to the series' current one); only a prefix on no series' path begins a new series,
// keyed by itself. Every station, whatever its file says, then reserves from the one row, and
// that row's lock orders them.
TSeriesKey SeriesKeyOf(const std::vector<TSeriesStanding>& series, const TSeriesKey& job);
