#pragma once
// Runs as a counting job asks for them: a prefix and a counter of four digits, counting by one.
#include "LedgerTypes.h"

#include <cstdio>
#include <string>
#include <vector>

inline std::string CountedValue(const std::string& prefix, int counter) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", counter);
    return prefix + digits;
}

inline std::vector<std::string> CountedValues(const std::string& prefix, int first, int count) {
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i)
        values.push_back(CountedValue(prefix, first + i));
    return values;
}

// A job file's 888 bytes, with NULs and high bytes in it, different for each seed.
inline std::string JobBytesFor(int seed) {
    std::string bytes(888, '\0');
    for (std::size_t i = 0; i < bytes.size(); i += 7)
        bytes[i] = char((i * 31 + seed) & 0xFF);
    return bytes;
}

inline TRunRequest CountingRun(const std::string& prefix, int first, int count,
                               const std::string& target = "QubrinPDF",
                               const std::string& symbology = "Code 128") {
    TRunRequest request;
    request.Series = {symbology, prefix, 4, 1};
    request.Values = CountedValues(prefix, first, count);
    request.Next = {prefix, first + count};
    request.JobBytes = JobBytesFor(first);
    request.Target = target;
    request.Pages = (count + 29) / 30;
    return request;
}

// The maker of a shared series: count values from the series' position on.
inline TSeriesValueMaker CountingMaker(int count) {
    return [count](const TSeriesPosition& from) {
        return TSeriesValues{CountedValues(from.Prefix, from.Counter, count),
                             {from.Prefix, from.Counter + count}};
    };
}
