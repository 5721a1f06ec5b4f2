// Grouping the values that earlier runs hold into the ranges the refusal names.
#include "TakenValues.h"

#include <gtest/gtest.h>

TEST(TakenValues, ConsecutiveValuesOfOneRunFormOneRangeAndAGapOrAnotherRunEndsIt) {
    const std::vector<std::string> values = {"A1", "A2", "A3", "A4", "A5", "A6", "A7"};
    // Holders pair with values index by index. Holder 0 at A3 ends run 7's first range, and the
    // switch from 9 back to 7 ends the second.
    const std::vector<TRunId> holders = {7, 7, 0, 9, 9, 7, 7};
    std::map<TRunId, TRunSummary> runs;
    runs[7].State = TRunState::Printed;
    runs[7].Target = "QubrinPDF";
    runs[9].State = TRunState::Reserved;
    runs[9].Target = "/tmp/a.pdf";
    // The runs map supplies the state that each range reports.
    const std::vector<TTakenRange> ranges = GroupTakenRanges(values, holders, runs);
    ASSERT_EQ(ranges.size(), 3u);
    struct TExpected {
        const char* first;
        const char* last;
        std::int64_t count;
        TRunId run;
        TRunState state;
    } expected[] = {
        {"A1", "A2", 2, 7, TRunState::Printed},
        {"A4", "A5", 2, 9, TRunState::Reserved},
        {"A6", "A7", 2, 7, TRunState::Printed}, // the same run again, after another's values
    };
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ranges[i].First, expected[i].first);
        EXPECT_EQ(ranges[i].Last, expected[i].last);
        EXPECT_EQ(ranges[i].Count, expected[i].count);
        EXPECT_EQ(ranges[i].Run, expected[i].run);
        EXPECT_EQ(ranges[i].State, expected[i].state);
    }
}

TEST(TakenValues, TheMessageNamesTheFirstRangesAndCountsTheRest) {
    std::vector<TTakenRange> ranges;
    // Builds MaxRangesNamed + 2 one-value ranges, V0, V2, V4 and so on, all held by run 3,
    // printed, with target "P".
    for (int i = 0; i < int(MaxRangesNamed) + 2; ++i)
        ranges.push_back({"V" + std::to_string(2 * i), "V" + std::to_string(2 * i), 1, 3,
                          TRunState::Printed, 0, "P"});
    const std::string message = TakenValuesMessage(ranges);
    EXPECT_TRUE(message.starts_with("V0 was printed on ")) << message;
    EXPECT_EQ(message.find("V10 "), std::string::npos) << message;
    // After the last named range, the message counts the ranges left unnamed: here 2.
    EXPECT_TRUE(message.ends_with("(run 3, P). And 2 more ranges.")) << message;
}
