// The rules of a shared series: which of two places in a numbering comes later, and which series
// a job's prefix belongs to once a series has rolled its prefix over.
#include "SharedSeries.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedSeries, FurtherAlongFollowsTheDirectionOfCountingAndTheRollovers) {
    struct Case {
        TSeriesPosition a, b;
        std::int32_t increment;
        bool further;
    } cases[] = {
        {{"V-", 61}, {"V-", 1}, 1, true},
        {{"V-", 1}, {"V-", 61}, 1, false},
        {{"V-", 1}, {"V-", 1}, 1, false},
        {{"V-", 1}, {"V-", 61}, -3, true}, // counting down
        {{"V-", 61}, {"V-", 1}, -3, false},
        {{"W-", 1}, {"V-", 9990}, 1, true}, // rolled over
        {{"V-", 9990}, {"W-", 1}, 1, false},
        {{"X-", 5}, {"V-", 5}, -1, true},   // a rollover is forward whichever way it counts
        {{"K-", 500}, {"V-", 1}, 1, false}, // another numbering
        {{"WORDB", 5}, {"VORDA", 1}, 1, false},
        {{"V", 5}, {"V-", 1}, 1, false},
        {{"", 9}, {"", 1}, 1, true}, // no prefix: the counter alone
        {{"V-", 9}, {"V-", 1}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.Prefix + std::to_string(c.a.Counter) + " against " + c.b.Prefix +
                     std::to_string(c.b.Counter) + " by " + std::to_string(c.increment));
        EXPECT_EQ(FurtherAlong(c.a, c.b, c.increment), c.further);
    }
}

TEST(SharedSeries, AJobBelongsToTheSeriesWhosePathHoldsItsPrefix) {
    const auto standing = [](const char* key, const char* next, std::int32_t length = 4,
                             const char* symbology = "Code 128") {
        return TSeriesStanding{{symbology, key, length, 1}, {next, 7}};
    };
    const std::vector<TSeriesStanding> series = {
        standing("VORDA-", "XORDA-"), // began at V, rolled over twice
        standing("KIT-", "KIT-"),
        standing("AB", "CB"),
        standing("BB", "DB"), // began inside AB's path, and went past it
        standing("QORDA-", "QORDA-", 5),
        standing("ZORDA-", "ZORDA-", 4, "Code 39"),
    };
    struct Case {
        const char* job;
        const char* key;
    } cases[] = {
        {"VORDA-", "VORDA-"},
        {"WORDA-", "VORDA-"},
        {"XORDA-", "VORDA-"},
        {"YORDA-", "YORDA-"}, // past where the series stands: a new series
        {"UORDA-", "UORDA-"}, // before it began
        {"KIT-", "KIT-"},
        {"LIT-", "LIT-"},
        {"BB", "BB"},
        {"CB", "BB"},         // of two series through it, the one that began nearest before it
        {"QORDA-", "QORDA-"}, // the series of Length 5 is not this job's
        {"ZORDA-", "ZORDA-"}, // nor another symbology's
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        const TSeriesKey job{"Code 128", c.job, 4, 1};
        TSeriesKey expected = job;
        expected.Prefix = c.key;
        EXPECT_EQ(SeriesKeyOf(series, job), expected);
    }
}

} // namespace
