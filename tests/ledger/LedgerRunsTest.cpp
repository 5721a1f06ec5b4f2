// Runs, their values and outcomes, reprints and the history, on SQLite and PostgreSQL.
#include "LedgerRequests.h"
#include "LedgerSchema.h"
#include "LedgerTestSupport.h"

#include <QDateTime>

namespace {

// Formats an epoch time in milliseconds as a local date and minute, in the form the refusal
// message uses, so the expected text can be built from each range's own timestamp instead of a
// fixed clock.
std::string LocalMinute(std::int64_t ms) {
    return QDateTime::fromMSecsSinceEpoch(ms)
        .toLocalTime()
        .toString("yyyy-MM-dd HH:mm")
        .toStdString();
}

std::vector<std::string> Slice(const std::vector<std::string>& values, std::size_t from,
                               std::size_t count) {
    // Copies count elements starting at index from; the caller keeps from + count within the
    // vector's size.
    return {values.begin() + from, values.begin() + from + count};
}

} // namespace

TEST_P(LedgerTest, ARunIsReservedMarkedAndListedWithItsJobAndValues) {
    // Walks one run through reserving, listing as open, marking printed and reading it back from
    // the history and the details.
    auto ledger = Open();
    TRunRequest request = CountingRun("VORDA-", 1, 30);
    // Windows-1252 bytes survive as they are: a euro sign, an a-umlaut, a NUL-free high byte.
    request.Values[0] = "\x80\xE4-0001";
    // The position after the last value: first 1 plus count 30 gives 31.
    request.Next = {"VORDA-", 31};
    const TRunId run = ledger->ReserveRun(request);

    // A run that is reserved but not yet marked counts as open.
    ASSERT_EQ(ledger->OpenRuns().size(), 1u);
    EXPECT_EQ(ledger->OpenRuns()[0].Id, run);
    ledger->MarkPrinted(run, 1, "QubrinPDF-12");
    // Once it is marked printed, the run is no longer open.
    EXPECT_TRUE(ledger->OpenRuns().empty());

    const std::vector<TRunSummary> history = ledger->History(10);
    ASSERT_EQ(history.size(), 1u);
    const TRunSummary& line = history[0];
    EXPECT_EQ(line.Id, run);
    EXPECT_EQ(line.Kind, TRunKind::Print);
    EXPECT_EQ(line.State, TRunState::Printed);
    EXPECT_EQ(line.Target, "QubrinPDF");
    // The first value comes back byte for byte, even though it is not the counted text.
    EXPECT_EQ(line.FirstValue, "\x80\xE4-0001");
    EXPECT_EQ(line.LastValue, "VORDA-0030");
    EXPECT_EQ(line.Labels, 30);
    // CountingRun sets pages to (30 + 29) / 30 = 1.
    EXPECT_EQ(line.Pages, 1);
    EXPECT_EQ(line.PrintJob, "QubrinPDF-12");
    EXPECT_EQ(line.Series, request.Series);
    EXPECT_FALSE(line.User.empty());
    EXPECT_FALSE(line.Host.empty());
    // The reservation time is taken when the run is reserved; a minute of slack covers clock
    // differences between the test and the database.
    EXPECT_LE(std::abs(line.ReservedAtMs - QDateTime::currentMSecsSinceEpoch()), 60000);
    // The finish time is set only once the run is marked.
    ASSERT_TRUE(line.FinishedAtMs);

    const TRunDetails details = ledger->Run(run);
    EXPECT_EQ(details.JobBytes, request.JobBytes);
    EXPECT_EQ(details.Values, request.Values);
    EXPECT_EQ(details.Next, request.Next);
}

TEST_P(LedgerTest, HistoryListsTheLastRunsNewestFirst) {
    auto ledger = Open();
    std::vector<TRunId> runs;
    // Five runs of ten values each, H-0001 to H-0010, H-0011 to H-0020 and so on, so none of them
    // overlap and every reservation succeeds.
    for (int i = 0; i < 5; ++i)
        runs.push_back(ledger->ReserveRun(CountingRun("H-", 1 + 10 * i, 10)));
    const std::vector<TRunSummary> lastThree = ledger->History(3);
    ASSERT_EQ(lastThree.size(), 3u);
    // Newest first: index 0 is the fifth run reserved and index 2 is the third.
    EXPECT_EQ(lastThree[0].Id, runs[4]);
    EXPECT_EQ(lastThree[2].Id, runs[2]);
    // A limit above the number of runs returns all five.
    EXPECT_EQ(ledger->History(100).size(), 5u);
}

TEST_P(LedgerTest, MarkingOutOfOrderOrAnUnknownRunIsRefused) {
    auto ledger = Open();
    const TRunId run = ledger->ReserveRun(CountingRun("M-", 1, 3));
    // Once marked printed, the run is final: every later mark is refused, and so is a mark on an
    // id the ledger never issued.
    ledger->MarkPrinted(run, 1);
    struct TCase {
        const char* name;
        std::function<void()> mark;
        std::string message;
    } cases[] = {
        {"printed twice", [&] { ledger->MarkPrinted(run, 1); },
         "Run " + std::to_string(run) + " is printed already."},
        {"failed after printing", [&] { ledger->MarkFailed(run, "x"); },
         "Run " + std::to_string(run) + " is printed already."},
        {"unknown run", [&] { ledger->MarkCancelled(run + 100, "x"); },
         "The ledger " + ledger->Location().Display + " holds no run " + std::to_string(run + 100) +
             "."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Each case runs the mark through its stored lambda, which captures the ledger and the
            // run by reference.
            c.mark();
            ADD_FAILURE() << "not refused";
        } catch (const ELedgerError& error) {
            EXPECT_EQ(error.Kind(), ELedgerError::TKind::BadRequest);
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    // The refused marks left the run printed.
    EXPECT_EQ(ledger->Run(run).Summary.State, TRunState::Printed);
}

TEST_P(LedgerTest, ValuesPrintedBeforeAreRefusedNamingTheirRangesAndRuns) {
    auto ledger = Open();
    const TRunId printed = ledger->ReserveRun(CountingRun("VORDA-", 1, 30));
    ledger->MarkPrinted(printed, 1);
    // The open run holds 0031 to 0040, and its target is a file path, which the message quotes
    // where the printed run shows its printer.
    const TRunId open = ledger->ReserveRun(CountingRun("VORDA-", 31, 10, "/tmp/out.pdf"));
    const std::size_t runsBefore = ledger->History(100).size();

    try {
        // First 25 and count 21 give 0025 to 0045. This overlaps 0025 to 0030 of the printed run
        // and 0031 to 0040 of the open run, while 0041 to 0045 are free and are not reported.
        ledger->ReserveRun(CountingRun("VORDA-", 25, 21)); // 0025 to 0045
        FAIL() << "not refused";
    } catch (const EValuesTaken& taken) {
        // One range per run, in value order, each with its count: 0025 to 0030 makes 6.
        ASSERT_EQ(taken.Ranges.size(), 2u);
        EXPECT_EQ(taken.Ranges[0].First, "VORDA-0025");
        EXPECT_EQ(taken.Ranges[0].Last, "VORDA-0030");
        EXPECT_EQ(taken.Ranges[0].Count, 6);
        EXPECT_EQ(taken.Ranges[0].Run, printed);
        EXPECT_EQ(taken.Ranges[0].State, TRunState::Printed);
        EXPECT_EQ(taken.Ranges[1].First, "VORDA-0031");
        EXPECT_EQ(taken.Ranges[1].Last, "VORDA-0040");
        EXPECT_EQ(taken.Ranges[1].Run, open);
        EXPECT_EQ(taken.Ranges[1].State, TRunState::Reserved);
        // Built from the ranges' own timestamps, so the expected message does not depend on when
        // the test runs.
        const std::string when = LocalMinute(taken.Ranges[0].AtMs);
        const std::string whenOpen = LocalMinute(taken.Ranges[1].AtMs);
        EXPECT_EQ(std::string(taken.what()),
                  "VORDA-0025 to VORDA-0030 were printed on " + when + " (run " +
                      std::to_string(printed) +
                      ", QubrinPDF). VORDA-0031 to VORDA-0040 were "
                      "reserved on " +
                      whenOpen + " (run " + std::to_string(open) +
                      ", /tmp/out.pdf) by a run that never finished; they may have been printed.");
    }
    // A refused reservation writes no run row.
    EXPECT_EQ(ledger->History(100).size(), runsBefore) << "a refused run is not recorded";

    // The same texts in another symbology are other symbols; values after the taken ones are free.
    EXPECT_NO_THROW(ledger->ReserveRun(CountingRun("VORDA-", 1, 40, "QubrinPDF", "Code 39")));
    // The values after 0040 belong to no run, so 0041 to 0070 are reserved.
    EXPECT_NO_THROW(ledger->ReserveRun(CountingRun("VORDA-", 41, 30)));
}

TEST_P(LedgerTest, ASingleValueAndScatteredValuesAreNamedOneRangeEach) {
    auto ledger = Open();
    // The only taken value is S-0005. The request for 0001 to 0010 meets it once, so the message
    // uses the singular "was".
    const TRunId run = ledger->ReserveRun(CountingRun("S-", 5, 1));
    ledger->MarkPrinted(run, 1);
    TRunRequest request = CountingRun("S-", 1, 10);
    try {
        ledger->ReserveRun(request);
        FAIL() << "not refused";
    } catch (const EValuesTaken& taken) {
        ASSERT_EQ(taken.Ranges.size(), 1u);
        EXPECT_EQ(taken.Ranges[0].Count, 1);
        EXPECT_TRUE(std::string(taken.what()).starts_with("S-0005 was printed on "))
            << taken.what();
    }
}

TEST_P(LedgerTest, AValueTwiceInOneRunIsRefusedBeforeAnythingIsRecorded) {
    auto ledger = Open();
    TRunRequest request = CountingRun("D-", 1, 5);
    // D-0002 now appears at positions 1 and 3. The duplicate is found before anything is written,
    // and the message names the repeated value.
    request.Values[3] = request.Values[1];
    try {
        ledger->ReserveRun(request);
        FAIL() << "not refused";
    } catch (const ELedgerError& error) {
        EXPECT_EQ(error.Kind(), ELedgerError::TKind::BadRequest);
        EXPECT_EQ(std::string(error.what()), "The run would print D-0002 more than once.");
    }
    // Nothing was recorded, so the history stays empty.
    EXPECT_TRUE(ledger->History(10).empty());
}

// A run's values reach the database together, as bytes: whatever they hold, they come back as
// they went in, in their order, and the values a run takes are refused to the next run.
TEST_P(LedgerTest, ValuesOfAnyBytesAreStoredInOrderAndGuardedAsTheyAre) {
    std::vector<std::string> mixedLengths;
    // 450 values whose runs of letters are 0 to 16 long. The trailing index keeps each of them
    // unique, so the checked case is not refused as a duplicate.
    for (int i = 0; i < 450; ++i)
        mixedLengths.push_back("L" + std::string(std::size_t(i % 17), char('a' + i % 26)) +
                               std::to_string(i));
    struct TCase {
        const char* name;
        std::vector<std::string> values;
        bool checked; // a counting job's values are taken; a repeating job's are not
    } const cases[] = {
        {"quotes, backslashes and the characters of JSON and SQL",
         {"A'1", "B\"2", "C\\3", "[4]", "5,6", "{\"x\":7}", "8;--", "\\x41"},
         true},
        {"Windows-1252 high bytes, some of them looking like UTF-8",
         {"\x80\xE4-1", "\xFF\xFE", "\xC3\xA9", "\xE9", "\x81\x8D\x8F\x90\x9D"},
         true},
        {"an empty value alone", {""}, true},
        {"empty values among others, repeated on purpose", {"", "X", "", "YY", ""}, false},
        {"one value repeated on purpose", {"R", "R", "R"}, false},
        {"hundreds of values of different lengths", mixedLengths, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Open is called once per case.
        auto ledger = Open();
        // CountingRun supplies the series, job bytes and target; its values are replaced by the
        // case's values.
        TRunRequest request = CountingRun("V-", 1, 1);
        request.Values = c.values;
        request.CheckValues = c.checked;
        const TRunId run = ledger->ReserveRun(request);
        const TRunDetails details = ledger->Run(run);
        EXPECT_EQ(details.Values, c.values);
        // First and last follow the list's order, not any sorting: for the repeated case with
        // empty values, both are "".
        EXPECT_EQ(details.Summary.FirstValue, c.values.front());
        EXPECT_EQ(details.Summary.LastValue, c.values.back());
        EXPECT_EQ(details.Summary.Labels, std::int64_t(c.values.size()));
        // An unchecked run takes no values, so the identical request is accepted again.
        if (!c.checked) {
            EXPECT_NO_THROW(ledger->ReserveRun(request)) << "nothing was taken";
            continue;
        }
        try {
            ledger->ReserveRun(request);
            ADD_FAILURE() << "not refused";
        } catch (const EValuesTaken& taken) {
            // A checked run's values are reported as one range from its first to its last value by
            // position, even though they are not a counted sequence.
            ASSERT_EQ(taken.Ranges.size(), 1u);
            EXPECT_EQ(taken.Ranges[0].First, c.values.front());
            EXPECT_EQ(taken.Ranges[0].Last, c.values.back());
            EXPECT_EQ(taken.Ranges[0].Count, std::int64_t(c.values.size()));
            EXPECT_EQ(taken.Ranges[0].Run, run);
        }
    }
}

// A local run that failed or was cancelled never reached a printer: its values may be printed
// again, unless the caller says pages may have gone out.
TEST_P(LedgerTest, FailedAndCancelledRunsGiveTheirValuesBackUnlessKept) {
    struct TCase {
        const char* name;
        TRunState state;
        bool keepValues;
        bool reusable;
    } cases[] = {
        {"failed", TRunState::Failed, false, true},
        {"cancelled", TRunState::Cancelled, false, true},
        {"cancelled after pages went out", TRunState::Cancelled, true, false},
        {"still reserved", TRunState::Reserved, false, false},
    };
    // One ledger serves every case, and each case uses its own block of ten values (1 to 10, 11 to
    // 20, and so on), so the cases never see each other's values.
    auto ledger = Open();
    int first = 1;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TRunId run = ledger->ReserveRun(CountingRun("F-", first, 10));
        // The third argument, keepValues, says whether pages may have gone out.
        if (c.state == TRunState::Failed)
            ledger->MarkFailed(run, "the queue rejects jobs", c.keepValues);
        if (c.state == TRunState::Cancelled)
            ledger->MarkCancelled(run, "cancelled by the user", c.keepValues);
        const TRunSummary summary = ledger->Run(run).Summary;
        EXPECT_EQ(summary.State, c.state);
        if (c.state != TRunState::Reserved) {
            EXPECT_FALSE(summary.Reason.empty());
        }
        // Reusable cases reserve the same block again; the others must be refused with
        // EValuesTaken.
        if (c.reusable) {
            EXPECT_NO_THROW(ledger->ReserveRun(CountingRun("F-", first, 10)));
        } else {
            EXPECT_THROW(ledger->ReserveRun(CountingRun("F-", first, 10)), EValuesTaken);
        }
        first += 10;
    }
}

TEST_P(LedgerTest, JobsThatRepeatOneValueAreRecordedButNotChecked) {
    auto ledger = Open();
    // A count of 0 gives no values; they are replaced by 30 copies of one value, with increment 0
    // and checking off.
    TRunRequest repeat = CountingRun("SAME-", 1, 0);
    repeat.Series.Increment = 0;
    repeat.Values.assign(30, "SAME-0001");
    repeat.CheckValues = false;
    const TRunId first = ledger->ReserveRun(repeat);
    ledger->MarkPrinted(first, 1);
    // An identical request still gets a new run id.
    const TRunId second = ledger->ReserveRun(repeat);
    EXPECT_NE(first, second);
    EXPECT_EQ(ledger->Run(second).Values.size(), 30u);
    EXPECT_FALSE(ledger->Run(second).Summary.Checked);
    // Nor do they hold the value against a counting run.
    EXPECT_NO_THROW(ledger->ReserveRun(CountingRun("SAME-", 1, 5)));
}

TEST_P(LedgerTest, AReprintIsRecordedAgainstItsOriginalWithoutTakingValues) {
    auto ledger = Open();
    const TRunRequest request = CountingRun("R-", 1, 30);
    const TRunId original = ledger->ReserveRun(request);
    ledger->MarkPrinted(original, 1);

    // Labels 5 to 9 are 1-based positions in the original, R-0005 to R-0009. They are elements 4
    // to 8 of its values, hence the Slice of 4 and 5 below.
    TReprintRequest again{original, 5, 9, "OtherPrinter", 1, {}, {}};
    const TRunId reprint = ledger->RecordReprint(again);
    ledger->MarkPrinted(reprint, 1);
    const TRunDetails details = ledger->Run(reprint);
    EXPECT_EQ(details.Summary.Kind, TRunKind::Reprint);
    EXPECT_EQ(details.Summary.Original, original);
    EXPECT_EQ(details.Summary.State, TRunState::Printed);
    EXPECT_EQ(details.Summary.FirstValue, "R-0005");
    EXPECT_EQ(details.Summary.LastValue, "R-0009");
    EXPECT_EQ(details.Summary.Labels, 5);
    EXPECT_EQ(details.Summary.Target, "OtherPrinter");
    EXPECT_EQ(details.Values, Slice(request.Values, 4, 5));
    EXPECT_EQ(details.JobBytes, request.JobBytes) << "a reprint prints the job as it was printed";

    // The reprint may be repeated, and the values stay the original's.
    EXPECT_NO_THROW(ledger->MarkPrinted(ledger->RecordReprint(again), 1));
    try {
        // The reprints took no values, so R-0005 is still reported against the original run.
        ledger->ReserveRun(CountingRun("R-", 5, 1));
        FAIL() << "not refused";
    } catch (const EValuesTaken& taken) {
        ASSERT_EQ(taken.Ranges.size(), 1u);
        EXPECT_EQ(taken.Ranges[0].Run, original);
    }

    // Label numbers must lie within the original's 1 to 30 and run forward. A reprint cannot
    // itself be reprinted, and the run must exist.
    struct TCase {
        const char* name;
        TReprintRequest request;
        std::string message;
    } refused[] = {
        {"past the last label",
         {original, 25, 31, "P", 1, {}, {}},
         "Run " + std::to_string(original) + " has labels 1 to 30; 25 to 31 are not among them."},
        {"backwards",
         {original, 9, 5, "P", 1, {}, {}},
         "Run " + std::to_string(original) + " has labels 1 to 30; 9 to 5 are not among them."},
        {"a reprint's reprint",
         {reprint, 1, 1, "P", 1, {}, {}},
         "Run " + std::to_string(reprint) + " is a reprint; reprint its original run " +
             std::to_string(original) + "."},
        {"no such run",
         {original + 50, 1, 1, "P", 1, {}, {}},
         "The ledger " + ledger->Location().Display + " holds no run " +
             std::to_string(original + 50) + "."},
    };
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.name);
        try {
            ledger->RecordReprint(c.request);
            ADD_FAILURE() << "not refused";
        } catch (const ELedgerError& error) {
            EXPECT_EQ(error.Kind(), ELedgerError::TKind::BadRequest);
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_P(LedgerTest, TheContinuationFollowsTheLatestRunThatMayHavePrinted) {
    auto ledger = Open();
    const TSeriesKey key{TestSymbology, "C-", 4, 1};
    // Before any run of this series is recorded, there is no continuation.
    EXPECT_FALSE(ledger->Continuation(key));
    ledger->MarkPrinted(ledger->ReserveRun(CountingRun("C-", 1, 30)), 1);
    // The printed run holds 1 to 30, so the series continues at 31.
    EXPECT_EQ(ledger->Continuation(key), (TSeriesPosition{"C-", 31}));
    ledger->ReserveRun(CountingRun("C-", 31, 30)); // never finished
    // A reserved run that never finished may have printed, so it moves the continuation to 61.
    EXPECT_EQ(ledger->Continuation(key), (TSeriesPosition{"C-", 61}));
    ledger->MarkFailed(ledger->ReserveRun(CountingRun("C-", 61, 30)), "out of paper");
    EXPECT_EQ(ledger->Continuation(key), (TSeriesPosition{"C-", 61}))
        << "a failed run printed nothing";
    // A length of 5 makes another series, which has no continuation.
    EXPECT_FALSE(ledger->Continuation({TestSymbology, "C-", 5, 1}));
}

TEST_P(LedgerTest, ASharedSeriesHandsOutConsecutiveRangesAndKeepsItsGaps) {
    auto ledger = Open();
    TRunRequest request = CountingRun("G-", 1, 0);
    // The position passed here is used only when the series has no runs yet; the maker turns the
    // position into 30 values and the next position.
    const TSeriesReservation first =
        ledger->ReserveSeriesRun(request, {"G-", 100}, CountingMaker(30));
    EXPECT_EQ(first.From, (TSeriesPosition{"G-", 100}));
    EXPECT_EQ(first.Taken.Values.front(), "G-0100");
    ledger->MarkFailed(first.Run, "the printer is offline");
    // The series has moved past the failed run's values: they are its gap and stay taken.
    const TSeriesReservation second =
        ledger->ReserveSeriesRun(request, {"G-", 1}, CountingMaker(30));
    // The series exists, so the {G-, 1} passed in is ignored. It resumes after the failed run's
    // 0100 to 0129 at 130, and 30 more values leave it at 160.
    EXPECT_EQ(second.From, (TSeriesPosition{"G-", 130}));
    EXPECT_EQ(ledger->Continuation(request.Series), (TSeriesPosition{"G-", 160}));
    try {
        // G-0100 lies in the gap: the failed series run still holds it, unlike a failed local run,
        // and the message says so.
        ledger->ReserveRun(CountingRun("G-", 100, 5));
        FAIL() << "not refused";
    } catch (const EValuesTaken& taken) {
        ASSERT_EQ(taken.Ranges.size(), 1u);
        EXPECT_EQ(taken.Ranges[0].State, TRunState::Failed);
        EXPECT_NE(std::string(taken.what())
                      .find("by a run that failed; a shared series does not "
                            "hand them out again."),
                  std::string::npos)
            << taken.what();
    }
    // Runs reserved through a series are flagged as such.
    EXPECT_TRUE(ledger->Run(first.Run).Summary.FromSeries);
}

// The series of one shape (symbology, Length, Increment) whatever prefix they began with: a job
// whose prefix rolled over finds the series it belongs to among them.
TEST_P(LedgerTest, TheSeriesOfAShapeAreListedWithWhereTheyStand) {
    auto ledger = Open();
    // With no series yet, the shape has none to list.
    EXPECT_TRUE(ledger->SeriesOfShape({TestSymbology, "", 4, 1}).empty());
    // The S- and T- series each take 30 values from 1.
    for (const char* prefix : {"S-", "T-"})
        ledger->ReserveSeriesRun(CountingRun(prefix, 1, 0), {prefix, 1}, CountingMaker(30));
    // Code 39 is another symbology and so another shape; this series is not listed below.
    ledger->ReserveSeriesRun(CountingRun("S-", 1, 0, "QubrinPDF", "Code 39"), {"S-", 1},
                             CountingMaker(5));
    // Ten more values on S- bring it to 1 + 30 + 10 = 41.
    ledger->ReserveSeriesRun(CountingRun("S-", 1, 0), {"S-", 1}, CountingMaker(10));
    const std::vector<TSeriesStanding> found =
        ledger->SeriesOfShape({TestSymbology, "anything", 4, 1});
    // The prefix in the query is ignored. Both series of the shape are found, S- first and T-
    // second.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Key, (TSeriesKey{TestSymbology, "S-", 4, 1}));
    EXPECT_EQ(found[0].Next, (TSeriesPosition{"S-", 41}));
    EXPECT_EQ(found[1].Key, (TSeriesKey{TestSymbology, "T-", 4, 1}));
    EXPECT_EQ(found[1].Next, (TSeriesPosition{"T-", 31}));
    // An increment of 2 is another shape, which has no series.
    EXPECT_TRUE(ledger->SeriesOfShape({TestSymbology, "S-", 4, 2}).empty());
}

TEST_P(LedgerTest, ASeriesThatWouldReachValuesOfAnotherRunStopsWithoutMoving) {
    auto ledger = Open();
    // A printed local run holds X-0020 to X-0024. A series starting at 1 with 30 values would
    // reach them, so the series run is refused.
    ledger->MarkPrinted(ledger->ReserveRun(CountingRun("X-", 20, 5)), 1);
    TRunRequest request = CountingRun("X-", 1, 0);
    EXPECT_THROW(ledger->ReserveSeriesRun(request, {"X-", 1}, CountingMaker(30)), EValuesTaken);
    // No series was made: the numbering still stands after the local run.
    EXPECT_EQ(ledger->Continuation(request.Series), (TSeriesPosition{"X-", 25}));
    // Only the local run is in the history.
    EXPECT_EQ(ledger->History(10).size(), 1u);
}

// Version 1 had no continuation and no series; a ledger of it is upgraded in place.
TEST_P(LedgerTest, AnOlderLedgerIsUpgradedKeepingItsRuns) {
    // The raw SQL below must use the dialect of the backend under test.
    const auto dialect =
        Postgres() ? TLedgerConnection::TDialect::Postgres : TLedgerConnection::TDialect::Sqlite;
    // A byte string literal in the dialect.
    auto bytes = [&](const std::string& text) {
        // Builds a SQL expression that casts the text to the dialect's binary type, BYTEA or BLOB,
        // so the prefix and values are inserted as bytes.
        return QStringLiteral("CAST('%1' AS %2)")
            .arg(QString::fromStdString(text), Postgres() ? "BYTEA" : "BLOB");
    };
    {
        // Builds a version 1 ledger by hand: the version table holding 1, the version 1 schema
        // step, one printed run and its two taken labels.
        TRawConnection raw(location);
        raw.Exec("CREATE TABLE schema_version (version INTEGER NOT NULL)");
        raw.Exec("INSERT INTO schema_version (version) VALUES (1)");
        for (const QString& sql : LedgerSchemaStep(1, dialect))
            raw.Exec(sql);
        // The labels below refer to run_id 1, the id this first row of the new table is expected
        // to get.
        raw.Exec(QStringLiteral(
                     "INSERT INTO runs (kind, state, reserved_at, user_name, host, target, "
                     "symbology, prefix, length, increment, first_value, last_value, label_count, "
                     "pages, checked) VALUES ('print', 'printed', 1765000000000, 'ann', 'desk', "
                     "'QubrinPDF', 'Code 128', %1, 4, 1, %2, %3, 2, 1, 1)")
                     .arg(bytes("OLD-"), bytes("OLD-0001"), bytes("OLD-0002")));
        for (int i = 1; i <= 2; ++i)
            raw.Exec(
                QStringLiteral("INSERT INTO labels (run_id, position, symbology, value, taken) "
                               "VALUES (1, %1, 'Code 128', %2, 1)")
                    .arg(i)
                    .arg(bytes(CountedValue("OLD-", i))));
    }
    // Opening the ledger upgrades it, so the stored version becomes the current one.
    auto ledger = Open();
    EXPECT_EQ(TRawConnection(location).Value("SELECT version FROM schema_version").toInt(),
              LedgerSchemaVersion);
    const std::vector<TRunSummary> history = ledger->History(10);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].User, "ann");
    EXPECT_FALSE(history[0].FromSeries);
    // A run from version 1 has no recorded next position.
    EXPECT_FALSE(ledger->Run(1).Next);
    // OLD-0002 is still taken after the upgrade, so 0002 to 0004 is refused.
    EXPECT_THROW(ledger->ReserveRun(CountingRun("OLD-", 2, 3)), EValuesTaken);
    TRunRequest request = CountingRun("NEW-", 1, 0);
    // The upgrade adds what series reservations need.
    EXPECT_NO_THROW(ledger->ReserveSeriesRun(request, {"NEW-", 1}, CountingMaker(10)));
    // Opening again finds it current.
    EXPECT_NO_THROW(Open());
}

TEST_P(LedgerTest, ALedgerOfANewerVersionIsRefused) {
    // Open and close once so the schema exists, then raise its stored version past what this build
    // reads.
    Open().reset();
    TRawConnection(location).Exec("UPDATE schema_version SET version = 99");
    try {
        Open();
        FAIL() << "not refused";
    } catch (const ELedgerError& error) {
        // A newer version is its own error kind, NewerSchema rather than BadRequest.
        EXPECT_EQ(error.Kind(), ELedgerError::TKind::NewerSchema);
        EXPECT_EQ(std::string(error.what()),
                  "The ledger " + ParseLedgerLocation(location).Display +
                      " was written by a newer Qubrin (ledger version 99); this one reads up to "
                      "version " +
                      std::to_string(LedgerSchemaVersion) + ".");
    }
}

// Each TEST_P runs once for SQLite and once for PostgreSQL, and BackendName names each
// instantiation.
INSTANTIATE_TEST_SUITE_P(Databases, LedgerTest,
                         ::testing::Values(TBackend::Sqlite, TBackend::Postgres), BackendName);
