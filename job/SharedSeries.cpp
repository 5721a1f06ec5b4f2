#include "SharedSeries.h"

#include <algorithm>

namespace {

unsigned char First(const std::string& prefix) {
    return static_cast<unsigned char>(prefix[0]);
}

// Whether a prefix is reached from `from` by rollovers: the first character advanced, the rest
// the same.
bool RolledFrom(const std::string& prefix, const std::string& from) {
    return !prefix.empty() && prefix.size() == from.size() &&
           std::equal(prefix.begin() + 1, prefix.end(), from.begin() + 1) &&
           First(prefix) >= First(from);
}

bool OnPath(const std::string& prefix, const TSeriesStanding& series) {
    return RolledFrom(prefix, series.Key.Prefix) && RolledFrom(series.Next.Prefix, prefix);
}

} // namespace

bool FurtherAlong(const TSeriesPosition& a, const TSeriesPosition& b, std::int32_t increment) {
    if (a.Prefix != b.Prefix) return RolledFrom(a.Prefix, b.Prefix);
    return increment > 0 ? a.Counter > b.Counter : increment < 0 && a.Counter < b.Counter;
}

TSeriesKey SeriesKeyOf(const std::vector<TSeriesStanding>& series, const TSeriesKey& job) {
    const auto same = [&](const TSeriesStanding& s) {
        return s.Key.Symbology == job.Symbology && s.Key.Length == job.Length &&
               s.Key.Increment == job.Increment;
    };
    for (const TSeriesStanding& s : series)
        if (same(s) && s.Key.Prefix == job.Prefix) return s.Key;
    // Of several series through the prefix, the one that began nearest before it.
    const TSeriesStanding* through = nullptr;
    for (const TSeriesStanding& s : series)
        if (same(s) && OnPath(job.Prefix, s) &&
            (!through || First(s.Key.Prefix) > First(through->Key.Prefix)))
            through = &s;
    return through ? through->Key : job;
}
