// Several processes on one ledger: a station killed while it holds a reservation, two stations
// reserving the same values at once, four stations sharing a series.
#include "LedgerRequests.h"
#include "LedgerTestSupport.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace {

// Turns the helper station's command words into a QStringList, so each test can write its
// arguments as std::string values, such as the ledger location.
QStringList Arguments(std::initializer_list<std::string> parts) {
    QStringList list;
    for (const std::string& part : parts)
        list << QString::fromStdString(part);
    return list;
}

} // namespace

TEST_P(LedgerTest, ARunKilledAfterReservingStaysOpenAndKeepsItsValues) {
    Open().reset(); // tables made before the station starts
    // The "hold" station reserves K-1 through K-60 (first 1, count 60), prints "reserved RUN" and
    // then sleeps until it is killed.
    THelperStation station(Arguments({"hold", location, "K-", "1", "60"}));
    ASSERT_EQ(station.ReadLine(), "open");
    const std::string reserved = station.ReadLine();
    ASSERT_TRUE(reserved.starts_with("reserved ")) << reserved;
    // Skips the 9 characters of "reserved " and parses the rest as the run id.
    const TRunId run = std::stoll(reserved.substr(9));
    // A kill gives the station no chance to finish or roll back, so the ledger keeps only what it
    // had written when the reservation was made.
    station.Kill();

    auto ledger = Open();
    const std::vector<TRunSummary> open = ledger->OpenRuns();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].Id, run);
    EXPECT_EQ(open[0].State, TRunState::Reserved);
    // The series continues after the killed run's values: 1 + 60 gives K-61.
    EXPECT_EQ(ledger->Continuation({TestSymbology, "K-", 4, 1}), (TSeriesPosition{"K-", 61}));
    try {
        // Values 31 to 60 lie wholly inside the killed run. The refusal must therefore name
        // exactly one range, held by that run and still Reserved.
        ledger->ReserveRun(CountingRun("K-", 31, 30));
        FAIL() << "a value that may have reached the printer was handed out again";
    } catch (const EValuesTaken& taken) {
        ASSERT_EQ(taken.Ranges.size(), 1u);
        EXPECT_EQ(taken.Ranges[0].Run, run);
        EXPECT_EQ(taken.Ranges[0].State, TRunState::Reserved);
    }
}

TEST_P(LedgerTest, OfTwoStationsReservingTheSameValuesAtOnceExactlyOneWins) {
    // The tables exist before the stations open, so the two stations compete only for values.
    Open().reset();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Each round starts 100 counters further on: 1, 101, 201. With 60 values each, the rounds
        // never overlap, so every round has a fresh winner.
        const std::string first = std::to_string(1 + 100 * round);
        THelperStation a(Arguments({"race", location, "RACE-", first, "60"}));
        THelperStation b(Arguments({"race", location, "RACE-", first, "60"}));
        ASSERT_EQ(a.ReadLine(), "open");
        ASSERT_EQ(b.ReadLine(), "open");
        // Both stations have opened and built their request and are blocked on "go", so their
        // reservations start as close together as two processes allow.
        a.Go();
        b.Go();
        const std::string answers[] = {a.ReadLine(), b.ReadLine()};
        ASSERT_TRUE(a.Finish());
        ASSERT_TRUE(b.Finish());
        const int won =
            int(std::count_if(std::begin(answers), std::end(answers),
                              [](const std::string& s) { return s.starts_with("won "); }));
        const int refused =
            int(std::count_if(std::begin(answers), std::end(answers),
                              [](const std::string& s) { return s.starts_with("refused "); }));
        EXPECT_EQ(won, 1) << answers[0] << " | " << answers[1];
        EXPECT_EQ(refused, 1) << answers[0] << " | " << answers[1];
        const std::string& loser = answers[0].starts_with("won ") ? answers[1] : answers[0];
        const std::string& winner = answers[0].starts_with("won ") ? answers[0] : answers[1];
        // The winner prints "won RUN", so substr(4) is its run id. The loser's refusal message
        // must name that run in the form "(run RUN,".
        EXPECT_NE(loser.find("(run " + winner.substr(4) + ","), std::string::npos) << loser;
    }
    // Each of the three rounds leaves one run; a refused reservation leaves none.
    EXPECT_EQ(Open()->History(100).size(), 3u);
}

// Four stations take five runs of 60 values each from one series at the same time; every
// station's third run fails. The ranges follow each other without gap or overlap, and the failed
// runs' values stay out of circulation.
TEST_P(LedgerTest, FourStationsSharingASeriesGetConsecutiveDistinctRanges) {
    // Together the stations take 4 x 5 x 60 = 1200 values, so the series should continue at 1201.
    constexpr int Stations = 4, Reservations = 5, Count = 60;
    std::vector<std::unique_ptr<THelperStation>> stations;
    // They open the fresh ledger together, so they also create its tables together.
    for (int i = 0; i < Stations; ++i)
        stations.push_back(std::make_unique<THelperStation>(
            Arguments({"series", location, "SER-", std::to_string(Reservations),
                       std::to_string(Count), "3"})));
    for (auto& station : stations)
        ASSERT_EQ(station->ReadLine(), "open");
    for (auto& station : stations)
        station->Go();

    struct TTaken {
        TRunId run;
        int from, next;
        std::string state;
    };
    std::vector<TTaken> taken;
    for (auto& station : stations) {
        for (int i = 0; i < Reservations; ++i) {
            // Waits up to 60 s, since each station's reservations may queue behind those of the
            // other three.
            const std::string line = station->ReadLine(60000);
            std::istringstream words(line);
            std::string word;
            TTaken t{};
            // A station's line reads "run RUN FROM NEXT STATE". FROM and NEXT are series counters,
            // and STATE is "printed" or "failed".
            words >> word >> t.run >> t.from >> t.next >> t.state;
            ASSERT_EQ(word, "run") << line;
            taken.push_back(t);
        }
        ASSERT_TRUE(station->Finish());
    }
    // Sorting by first counter puts all 20 runs in series order, whichever station took them. The
    // loop then expects 1, 61, 121 and so on, each range starting where the last one ended.
    std::sort(taken.begin(), taken.end(),
              [](const TTaken& a, const TTaken& b) { return a.from < b.from; });
    int expected = 1;
    for (const TTaken& t : taken) {
        EXPECT_EQ(t.from, expected) << "run " << t.run;
        EXPECT_EQ(t.next, t.from + Count);
        expected = t.next;
    }
    auto ledger = Open();
    EXPECT_EQ(ledger->Continuation({TestSymbology, "SER-", 4, 1}),
              (TSeriesPosition{"SER-", 1 + Stations * Reservations * Count}));
    std::set<std::string> values;
    int failed = 0;
    for (const TTaken& t : taken) {
        // The stored values of each run must be exactly the 60 counted values its reported range
        // implies.
        const TRunDetails details = ledger->Run(t.run);
        EXPECT_EQ(details.Values, CountedValues("SER-", t.from, Count));
        values.insert(details.Values.begin(), details.Values.end());
        EXPECT_EQ(RunStateName(details.Summary.State), t.state);
        if (t.state == "failed") {
            ++failed;
            // A single value at a failed run's first counter must still be refused, because a
            // failed run keeps its values.
            EXPECT_THROW(ledger->ReserveRun(CountingRun("SER-", t.from, 1)), EValuesTaken)
                << "a series' gap was handed out again";
        }
    }
    // 1200 distinct values over 20 runs of 60 means no two runs share a value.
    EXPECT_EQ(values.size(), std::size_t(Stations * Reservations * Count));
    EXPECT_EQ(failed, Stations);
}
