/*
 * Explains to the user which values of a request earlier runs already hold. GroupTakenRanges folds
 * the per-value holder ids into ranges of consecutive values and dates each range from its
 * holder's summary. TakenValuesMessage then writes one sentence per range, worded by the holder's
 * state.
 */
#include "TakenValues.h"

#include "LedgerText.h"

#include <QDateTime>

std::vector<TTakenRange> GroupTakenRanges(const std::vector<std::string>& values,
                                          const std::vector<TRunId>& holders,
                                          const std::map<TRunId, TRunSummary>& runs) {
    std::vector<TTakenRange> ranges;
    TRunId previous = 0;
    // holders[i] is the run holding values[i], or 0 for a free value, and the loop stops at the
    // shorter list. Example: values A1..A4 with holders 7,7,0,7 give A1 to A2 (run 7, count 2) and
    // A4 (run 7, count 1), because the free A3 resets previous.
    for (std::size_t i = 0; i < values.size() && i < holders.size(); ++i) {
        const TRunId holder = holders[i];
        if (holder != 0 && holder == previous) {
            ranges.back().Last = values[i];
            ++ranges.back().Count;
        } else if (holder != 0) {
            TTakenRange range{values[i], values[i], 1, holder, TRunState::Printed, 0, {}};
            // A holder missing from runs keeps the defaults: Printed, time 0 and no target.
            if (const auto run = runs.find(holder); run != runs.end()) {
                range.State = run->second.State;
                // A printed run is dated by when it finished, falling back to its reservation; any
                // other state is dated by its reservation.
                range.AtMs = run->second.State == TRunState::Printed
                                 ? run->second.FinishedAtMs.value_or(run->second.ReservedAtMs)
                                 : run->second.ReservedAtMs;
                range.Target = run->second.Target;
            }
            ranges.push_back(std::move(range));
        }
        previous = holder;
    }
    return ranges;
}

namespace {

std::string RangeSentence(const TTakenRange& range) {
    // The time is shown in local time. The target goes through LedgerText, while the values are
    // appended as they are, already Windows-1252 bytes.
    const std::string when = LedgerText(QDateTime::fromMSecsSinceEpoch(range.AtMs)
                                            .toLocalTime()
                                            .toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    const std::string which = "(run " + std::to_string(range.Run) + ", " +
                              LedgerText(QString::fromStdString(range.Target)) + ")";
    const bool one = range.Count == 1;
    const std::string values = one ? range.First : range.First + " to " + range.Last;
    switch (range.State) {
    case TRunState::Printed:
        return values + (one ? " was" : " were") + " printed on " + when + " " + which + ".";
    case TRunState::Reserved:
        return values + (one ? " was" : " were") + " reserved on " + when + " " + which +
               " by a run that never finished; " + (one ? "it" : "they") +
               " may have been printed.";
    case TRunState::Failed:
    case TRunState::Cancelled:
        break;
    }
    return values + (one ? " was" : " were") + " reserved on " + when + " " + which +
           " by a run that " + (range.State == TRunState::Failed ? "failed" : "was cancelled") +
           "; a shared series does not hand " + (one ? "it" : "them") + " out again.";
}

} // namespace

std::string TakenValuesMessage(const std::vector<TTakenRange>& ranges) {
    std::string message;
    // Ranges are joined with one blank. Beyond MaxRangesNamed they are only counted, so one extra
    // range reads 'And 1 more range.'
    for (std::size_t i = 0; i < ranges.size() && i < MaxRangesNamed; ++i)
        message += (i ? " " : "") + RangeSentence(ranges[i]);
    if (ranges.size() > MaxRangesNamed) {
        const std::size_t more = ranges.size() - MaxRangesNamed;
        message += " And " + std::to_string(more) + (more == 1 ? " more range." : " more ranges.");
    }
    return message;
}
