// Print runs numbered by a shared series on a PostgreSQL ledger, in real qubrin-cli processes:
// stations printing at once, a station whose prefix rolled over, a program killed, a server
// restarted or gone in the middle of a run, a server that refuses the connection. Each test
// has a database of its own on the test server (QUBRIN_TEST_POSTGRES_URL); the tests of a server
// that goes away start a server of their own (scripts/postgres.sh with a state folder of theirs).
#include "PrintedSheets.h"

#include "Ledger.h"
#include "LedgerLocation.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const LabelFormat& DefaultFormat() {
    return FormatNamed("Code 128");
}

// Runs one statement on a server's database as the URL's user.
bool ExecOn(const std::string& url, const QString& sql, std::string* error = nullptr) {
    static int connections = 0;
    const QString name = QStringLiteral("series-test-%1").arg(++connections);
    bool ok = false;
    {
        const TLedgerLocation where = ParseLedgerLocation(url);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(QString::fromStdString(where.Host));
        db.setPort(where.Port);
        db.setUserName(QString::fromStdString(where.User));
        db.setDatabaseName(QString::fromStdString(where.Database));
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.exec(sql);
            if (!ok && error) *error = query.lastError().text().toStdString();
        } else if (error) {
            *error = db.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// A database of its own on a server, dropped at the end.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const std::string& serverUrl) : server_(serverUrl) {
        name_ = "qubrin_series_" + std::to_string(getpid()) + "_" +
                QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString();
        std::string error;
        EXPECT_TRUE(ExecOn(server_, QString::fromStdString("CREATE DATABASE " + name_), &error))
            << error;
        url_ = server_.substr(0, server_.rfind('/') + 1) + name_;
    }
    ~ScratchDatabase() {
        ExecOn(server_,
               QString::fromStdString("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)"));
    }
    const std::string& Url() const { return url_; }

private:
    std::string server_, name_, url_;
};

// A PostgreSQL server of the test's own, in a folder of its own, so that stopping it leaves the
// other tests' server alone. The folder is short: the server's socket path must fit in 107 bytes.
class PrivateServer {
public:
    PrivateServer() {
        char name[] = "/tmp/qubrin-pg-XXXXXX";
        if (!::mkdtemp(name)) return;
        folder_ = name;
        state_ = folder_ / "server";
        // The server's own user (not root) must reach its folder.
        fs::permissions(folder_, fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
        started_ = Script("start") == 0;
        std::string url;
        if (started_) Script("url", &url);
        url_ = url.substr(0, url.find('\n'));
    }
    ~PrivateServer() {
        if (started_) Script("stop");
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    bool Started() const { return started_ && !url_.empty(); }
    const std::string& Url() const { return url_; }
    int Halt() { return Script("halt"); }
    int Start() { return Script("start"); }

private:
    int Script(const std::string& action, std::string* output = nullptr) {
        std::vector<std::string> args = {QUBRIN_POSTGRES_SCRIPT, action};
        if (action == "start" || action == "stop") args.push_back(std::to_string(getpid()));
        setenv("QUBRIN_POSTGRES_STATE", state_.c_str(), 1);
        std::string collected;
        const int status = RunProgram("bash", args, &collected);
        unsetenv("QUBRIN_POSTGRES_STATE");
        if (output) {
            // The URL is the one line on standard output; the script talks on standard error.
            const std::size_t at = collected.find("postgresql://");
            *output = at == std::string::npos ? "" : collected.substr(at);
        }
        return status;
    }

    fs::path folder_, state_;
    bool started_ = false;
    std::string url_;
};

// A TCP port on 127.0.0.1 that nothing listens on: one the system hands out, given back.
int UnusedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 1;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

// The scans of every page of a PDF file, in print order.
std::vector<std::string> ScansOfPdf(const fs::path& pdf, const fs::path& jobFile) {
    const int dpi = 203;
    std::string error;
    std::vector<std::string> all;
    const SheetGrid grid = ReadSheetGrid(jobFile);
    for (const QImage& page : RasterisePdf(pdf, dpi, Raster::Bilevel, &error))
        for (const std::string& scan :
             ScansOf(ScanCells(page, dpi, grid, DefaultFormat().decodeAs)))
            if (!scan.empty()) all.push_back(scan);
    EXPECT_EQ(error, "") << pdf;
    return all;
}

// "]C0VORDA-0001" for "VORDA-0001".
std::string ScanOfValue(const std::string& value) {
    return std::string(DefaultFormat().symbologyId) + value;
}

std::vector<std::string> PrintArgs(const fs::path& job, const fs::path& pdf,
                                   const std::string& ledger) {
    return {"print", "--config", job.string(), "--pdf", pdf.string(), "--ledger", ledger};
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

const std::string Moved = "The shared series of this job stands further along than its boxes";

// Starts qubrin-cli, its two outputs merged; stages: the test variables that make it kill or stop
// itself at a stage of its run (QUBRIN_TEST_KILL_AT, QUBRIN_TEST_STOP_AT).
void StartCli(QProcess& program, const std::vector<std::string>& args,
              const std::map<QString, QString>& stages) {
    program.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [variable, stage] : stages)
        environment.insert(variable, stage);
    program.setProcessEnvironment(environment);
    QStringList arguments;
    for (const std::string& arg : args)
        arguments << QString::fromStdString(arg);
    program.start(QUBRIN_CLI_PATH, arguments);
}

// Waits (up to a minute) until a program started with QUBRIN_TEST_STOP_AT has stopped itself.
bool StoppedItself(const QProcess& program) {
    const std::string stat = "/proc/" + std::to_string(program.processId()) + "/stat";
    for (int i = 0; i < 600; ++i) {
        std::ifstream in(stat);
        std::string pid, comm, state;
        in >> pid >> comm >> state;
        if (state == "T") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

class SharedSeries : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        const char* url = std::getenv("QUBRIN_TEST_POSTGRES_URL");
        if (!url || !*url) {
            // CI starts the server (scripts/test.sh); there a missing one is a fault.
            const char* ci = std::getenv("CI");
            if (ci && std::string(ci) == "true")
                FAIL() << "QUBRIN_TEST_POSTGRES_URL is not set: scripts/test.sh starts the "
                          "PostgreSQL test server (scripts/postgres.sh)";
            GTEST_SKIP() << "no PostgreSQL test server (QUBRIN_TEST_POSTGRES_URL)";
        }
        server = url;
    }

    // A station's copy of a job: a folder of its own with the job file.
    fs::path Station(const std::string& name, int pages, const std::string& prefix = "VORDA-",
                     int initialValue = 1) {
        const fs::path work = folder / name;
        fs::create_directories(work);
        const fs::path job = work / "Qubrin.cfg";
        WriteJobFile(job, DefaultFormat(), pages);
        std::string output;
        EXPECT_EQ(RunProgram(QUBRIN_CLI_PATH,
                             {"job", "set", "--config", job.string(), "initialString=" + prefix,
                              "initialValue=" + std::to_string(initialValue)},
                             &output),
                  0)
            << output;
        return job;
    }

    std::string server;
};

// Four stations print five runs of two pages each, all started at the same moment on copies of
// one job with one ledger: every one of the 1,200 labels scans, no value twice, and together
// they are the series from its start, without a gap but the values of runs that the ledger
// records as failed or cancelled.
TEST_F(SharedSeries, FourStationsPrintingAtOnceShareOneSeries) {
    const ScratchDatabase database(server);
    constexpr int stations = 4, runsEach = 5, labelsPerRun = 60;
    QProcess processes[stations];
    fs::path jobs[stations];
    for (int s = 0; s < stations; ++s) {
        jobs[s] = Station("station-" + std::to_string(s), 2);
        processes[s].setProcessChannelMode(QProcess::MergedChannels);
    }
    // Each station prints its runs one after another, as a person pressing Print five times.
    const QString loop = QStringLiteral(
        "for run in 1 2 3 4 5; do \"$0\" print --config \"$1\" --pdf \"$2/run-$run.pdf\" "
        "--ledger \"$3\"; echo \"status $?\"; done");
    for (int s = 0; s < stations; ++s)
        processes[s].start("bash", {"-c", loop, QUBRIN_CLI_PATH, QString::fromStdString(jobs[s]),
                                    QString::fromStdString(jobs[s].parent_path()),
                                    QString::fromStdString(database.Url())});
    std::multiset<std::string> scans;
    int printedRuns = 0;
    for (int s = 0; s < stations; ++s) {
        ASSERT_TRUE(processes[s].waitForFinished(300'000)) << "station " << s << " hangs";
        const std::string output = processes[s].readAll().toStdString();
        for (int run = 1; run <= runsEach; ++run) {
            const fs::path pdf = jobs[s].parent_path() / ("run-" + std::to_string(run) + ".pdf");
            if (!fs::exists(pdf)) continue;
            ++printedRuns;
            const std::vector<std::string> printed = ScansOfPdf(pdf, jobs[s]);
            EXPECT_EQ(printed.size(), std::size_t(labelsPerRun)) << pdf;
            scans.insert(printed.begin(), printed.end());
        }
        EXPECT_EQ(output.find("status 1"), std::string::npos) << output;
    }
    EXPECT_EQ(printedRuns, stations * runsEach);

    // The ledger's own account: the values of failed and cancelled runs are the series' gaps.
    TLedger ledger(database.Url());
    std::set<std::string> gaps;
    const std::vector<TRunSummary> runs = ledger.History(100);
    int printedInLedger = 0;
    for (const TRunSummary& run : runs) {
        EXPECT_TRUE(run.FromSeries) << "run " << run.Id;
        if (run.State == TRunState::Printed) ++printedInLedger;
        if (run.State == TRunState::Failed || run.State == TRunState::Cancelled)
            for (const std::string& value : ledger.Run(run.Id).Values)
                gaps.insert(ScanOfValue(value));
    }
    EXPECT_EQ(printedInLedger, printedRuns);
    const std::set<std::string> distinct(scans.begin(), scans.end());
    EXPECT_EQ(distinct.size(), scans.size()) << "a value was printed twice";
    std::set<std::string> series = distinct;
    series.insert(gaps.begin(), gaps.end());
    const int total = int(series.size());
    EXPECT_EQ(total, int(distinct.size() + gaps.size())) << "a gap's value was printed";
    const std::vector<std::string> expected = DefaultFormat().ScansFrom(1, total);
    EXPECT_EQ(std::vector<std::string>(series.begin(), series.end()), expected);
    EXPECT_EQ(total, stations * runsEach * labelsPerRun);
    EXPECT_EQ(ledger.Continuation({"Code 128", "VORDA-", 4, 1}),
              (TSeriesPosition{"VORDA-", total + 1}));
}

// Which prefix keys the series: stations whose files hold different places of one numbering
// print from the one series, whatever their files say; the user is told when a run moves on.
TEST_F(SharedSeries, EveryStationContinuesTheOneSeriesOfItsJob) {
    struct Step {
        int station;
        const char* first; // the run's first and last value
        const char* last;
        bool moved; // the series moved the run's start forward
    };
    struct Case {
        const char* name;
        const char* prefixes[2]; // of the stations' job files
        int initialValues[2];
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"the second station follows the first",
         {"VORDA-", "VORDA-"},
         {1, 1},
         {{0, "VORDA-0001", "VORDA-0030", false},
          {1, "VORDA-0031", "VORDA-0060", true},
          {0, "VORDA-0061", "VORDA-0090", true},
          {0, "VORDA-0091", "VORDA-0120", false}}},
        // A run that rolls the prefix over hands "WORDA-" back to its own station only.
        {"a station whose prefix rolled over stays in the series it began",
         {"VORDA-", "VORDA-"},
         {9981, 9981},
         {{0, "VORDA-9981", "WORDA-0011", false},
          {1, "WORDA-0012", "WORDA-0041", true},
          {0, "WORDA-0042", "WORDA-0071", true},
          {1, "WORDA-0072", "WORDA-0101", true}}},
        {"a station set further along takes the series with it",
         {"VORDA-", "VORDA-"},
         {1, 501},
         {{0, "VORDA-0001", "VORDA-0030", false},
          {1, "VORDA-0501", "VORDA-0530", false},
          {0, "VORDA-0531", "VORDA-0560", true}}},
        {"another prefix is a series of its own",
         {"VORDA-", "KIT-"},
         {1, 1},
         {{0, "VORDA-0001", "VORDA-0030", false},
          {1, "KIT-0001", "KIT-0030", false},
          {0, "VORDA-0031", "VORDA-0060", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDatabase database(server);
        const std::string name = std::to_string(&c - cases);
        const fs::path jobs[2] = {Station(name + "-a", 1, c.prefixes[0], c.initialValues[0]),
                                  Station(name + "-b", 1, c.prefixes[1], c.initialValues[1])};
        for (const Step& step : c.steps) {
            SCOPED_TRACE(std::string("station ") + "ab"[step.station] + " from " + step.first);
            const fs::path& job = jobs[step.station];
            std::vector<std::string> args =
                PrintArgs(job, job.parent_path() / "run.pdf", database.Url());
            args.push_back("--list");
            std::string output;
            ASSERT_EQ(RunProgram(QUBRIN_CLI_PATH, args, &output), 0) << output;
            EXPECT_TRUE(Contains(output, std::string("30 labels, ") + step.first + " to " +
                                             step.last + " into "))
                << output;
            EXPECT_EQ(Contains(output, Moved), step.moved) << output;
        }
    }
}

// Another station prints between a run's look at the series and its reservation: the run starts
// after it, says so once, and the two never share a value.
TEST_F(SharedSeries, ARunOvertakenBeforeItsReservationStartsAfterTheOtherStation) {
    const ScratchDatabase database(server);
    const fs::path first = Station("overtaken", 1), second = Station("overtaking", 1);
    std::vector<std::string> args =
        PrintArgs(first, first.parent_path() / "run.pdf", database.Url());
    args.push_back("--list");
    QProcess run;
    StartCli(run, args, {{"QUBRIN_TEST_STOP_AT", "series-looked-up"}});
    ASSERT_TRUE(run.waitForStarted());
    ASSERT_TRUE(StoppedItself(run)) << "the run did not look at the series";

    std::string output;
    ASSERT_EQ(RunProgram(QUBRIN_CLI_PATH,
                         PrintArgs(second, second.parent_path() / "run.pdf", database.Url()),
                         &output),
              0)
        << output;
    ::kill(pid_t(run.processId()), SIGCONT);
    ASSERT_TRUE(run.waitForFinished(120'000));
    output = run.readAll().toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output;
    EXPECT_TRUE(Contains(output, "Another station printed from the shared series meanwhile: the "
                                 "run starts at Initial String \"VORDA-\", Initial Value 31, not "
                                 "Initial String \"VORDA-\", Initial Value 1."))
        << output;
    EXPECT_FALSE(Contains(output, Moved)) << output;
    EXPECT_TRUE(Contains(output, "30 labels, VORDA-0031 to VORDA-0060 into")) << output;
    std::vector<std::string> scans = ScansOfPdf(first.parent_path() / "run.pdf", first);
    ASSERT_EQ(scans.size(), 30u);
    EXPECT_EQ(scans.front(), ScanOfValue("VORDA-0031"));
    EXPECT_EQ(scans.back(), ScanOfValue("VORDA-0060"));
    EXPECT_EQ(ReadJobFileState(first).initialValue, 61);
}

// A station that cannot reach the series, or loses it in the middle of a run, or is killed while
// it holds a reservation: nothing is printed twice, the failed run says why and ends with a
// nonzero status, and the next run goes on after every value the series handed out.
TEST_F(SharedSeries, AFaultInTheMiddleOfARunNeverPrintsAValueTwice) {
    PrivateServer own;
    ASSERT_TRUE(own.Started()) << "the test's own PostgreSQL server did not start";
    enum class Fault { Killed, Cancelled, Restarted, Halted, Refused };
    struct Case {
        const char* name;
        Fault fault;
        int status;          // of the run with the fault; -1: killed
        const char* message; // what it says
        bool printed;        // its labels reached the PDF file
        TRunState state;     // the ledger's record of it
        const char* next;    // the next run's first value
    };
    const Case cases[] = {
        {"killed while it holds its reservation", Fault::Killed, -1, "", false, TRunState::Reserved,
         "VORDA-0061"},
        // SIGTERM, as a user's Cancel: the values stay the cancelled run's, a gap of the series.
        {"cancelled after its reservation", Fault::Cancelled, 1,
         "The print run was cancelled; nothing was printed.", false, TRunState::Cancelled,
         "VORDA-0061"},
        // The run connects again and records what it printed.
        {"the server restarted in the middle of the run", Fault::Restarted, 0,
         "printed 2 pages, 60 labels, VORDA-0001 to VORDA-0060", true, TRunState::Printed,
         "VORDA-0061"},
        {"the server gone in the middle of the run", Fault::Halted, 1, "cannot be reached: ", false,
         TRunState::Reserved, "VORDA-0061"},
        {"the connection refused", Fault::Refused, 1, "cannot be reached: ", false,
         TRunState::Reserved, "VORDA-0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDatabase database(own.Url());
        const fs::path job = Station(std::to_string(&c - cases), 2);
        const fs::path pdf = job.parent_path() / "fault.pdf";
        std::string ledger = database.Url();
        if (c.fault == Fault::Refused)
            ledger = "postgresql://postgres@127.0.0.1:" + std::to_string(UnusedPort()) + "/qubrin";

        const bool stops =
            c.fault == Fault::Cancelled || c.fault == Fault::Restarted || c.fault == Fault::Halted;
        std::map<QString, QString> stages;
        if (c.fault == Fault::Killed) stages["QUBRIN_TEST_KILL_AT"] = "reserved";
        if (stops) stages["QUBRIN_TEST_STOP_AT"] = "reserved";
        QProcess run;
        StartCli(run, PrintArgs(job, pdf, ledger), stages);
        ASSERT_TRUE(run.waitForStarted());
        if (stops) {
            // The run stops itself right after its reservation; the fault comes meanwhile.
            ASSERT_TRUE(StoppedItself(run)) << "the run did not reach its reservation";
            if (c.fault == Fault::Cancelled) {
                ::kill(pid_t(run.processId()), SIGTERM); // delivered once it goes on
            } else {
                ASSERT_EQ(own.Halt(), 0);
            }
            if (c.fault == Fault::Restarted) {
                ASSERT_EQ(own.Start(), 0);
            }
            ::kill(pid_t(run.processId()), SIGCONT);
        }
        ASSERT_TRUE(run.waitForFinished(120'000));
        const std::string output = run.readAll().toStdString();
        const int status = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
        EXPECT_EQ(status, c.status) << output;
        EXPECT_TRUE(Contains(output, c.message)) << output;
        if (c.status == 1) {
            // "... Nothing was printed: ..." or "...; nothing was printed."
            EXPECT_TRUE(Contains(output, "othing was printed")) << output;
        }
        EXPECT_EQ(fs::exists(pdf), c.printed);
        if (c.fault == Fault::Halted) {
            ASSERT_EQ(own.Start(), 0);
        }

        if (c.fault != Fault::Refused) {
            TLedger record(database.Url());
            const std::vector<TRunSummary> runs = record.History(10);
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0].State, c.state);
            EXPECT_EQ(runs[0].FirstValue, "VORDA-0001");
            EXPECT_EQ(runs[0].Labels, 60);
            // The history shows the run with its values, whatever became of it.
            std::string history;
            EXPECT_EQ(RunProgram(QUBRIN_CLI_PATH, {"history", "--csv", "--ledger", database.Url()},
                                 &history),
                      0);
            EXPECT_TRUE(Contains(history, std::string(",") + RunStateName(c.state) + ",print,"))
                << history;
            EXPECT_TRUE(Contains(history, ",VORDA-0001,VORDA-0060,60,")) << history;
        }
        // The job file moved on only with labels printed.
        EXPECT_EQ(ReadJobFileState(job).initialValue, c.printed ? 61 : 1);

        // The next run, the server there: after every value handed out, none printed twice.
        const fs::path nextPdf = job.parent_path() / "next.pdf";
        std::string nextOutput;
        ASSERT_EQ(RunProgram(QUBRIN_CLI_PATH, PrintArgs(job, nextPdf, database.Url()), &nextOutput),
                  0)
            << nextOutput;
        std::vector<std::string> all =
            c.printed ? ScansOfPdf(pdf, job) : std::vector<std::string>{};
        const std::vector<std::string> next = ScansOfPdf(nextPdf, job);
        ASSERT_FALSE(next.empty());
        EXPECT_EQ(next.front(), ScanOfValue(c.next));
        EXPECT_EQ(next.size(), 60u);
        all.insert(all.end(), next.begin(), next.end());
        EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size())
            << "a value was printed twice";
    }
}

} // namespace
