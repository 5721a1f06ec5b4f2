// A ledger that cannot serve: a damaged or locked SQLite file, a folder on a network file
// system, a PostgreSQL server that stops or refuses connections.
#include "LedgerRequests.h"
#include "LedgerTestSupport.h"
#include "NetworkFileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <cstdlib>
#include <unistd.h>

namespace {

// Runs the PostgreSQL helper script under bash with the given arguments and environment. Its
// stderr is forwarded to the test's own stderr, so only stdout is captured. On a timeout of 120 s
// or a nonzero exit it records a non-fatal failure and returns an empty string, which the url step
// catches with ASSERT_FALSE.
std::string ScriptOutput(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess script;
    script.setProcessEnvironment(environment);
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral("bash"),
                 QStringList{QStringLiteral(QUBRIN_POSTGRES_SCRIPT)} + arguments);
    if (!script.waitForFinished(120000) || script.exitCode() != 0) {
        ADD_FAILURE() << "postgres.sh " << arguments.join(' ').toStdString() << " failed";
        return {};
    }
    // The output is trimmed so that a trailing newline does not end up in a URL.
    return script.readAllStandardOutput().trimmed().toStdString();
}

// Passes only if body throws ELedgerError whose kind and whole message both match. If body returns
// normally, that is a failure. An exception of any other type is not caught here.
void ExpectError(const std::function<void()>& body, ELedgerError::TKind kind,
                 const std::string& message) {
    try {
        body();
        ADD_FAILURE() << "no error";
    } catch (const ELedgerError& error) {
        EXPECT_EQ(error.Kind(), kind) << error.what();
        EXPECT_EQ(std::string(error.what()), message);
    }
}

// Like ExpectError, but only the start of the message is compared, for errors whose text after
// that prefix the test does not fix.
void ExpectErrorStart(const std::function<void()>& body, ELedgerError::TKind kind,
                      const std::string& start) {
    try {
        body();
        ADD_FAILURE() << "no error";
    } catch (const ELedgerError& error) {
        EXPECT_EQ(error.Kind(), kind) << error.what();
        EXPECT_TRUE(std::string(error.what()).starts_with(start)) << error.what();
    }
}

// Each test gets a fresh temporary folder. The folder member is declared before path, so it is
// initialised first and path can be built from it.
class SqliteLedger : public ::testing::Test {
protected:
    QTemporaryDir folder;
    std::string path = folder.filePath(QStringLiteral("ledger.sqlite")).toStdString();
};

} // namespace

// 8192 copies of one byte do not form a database header. The size check shows that the failed open
// left the file at its original length.
TEST_F(SqliteLedger, AFileOfGarbageIsDamaged) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, '\x5A'));
    file.close();
    ExpectError([&] { TLedger ledger(path); }, ELedgerError::TKind::Damaged,
                "The ledger " + path + " is damaged: file is not a database.");
    EXPECT_EQ(file.size(), 8192) << "the damaged file is left as it was";
}

// The raw connection closes at the end of the block, before the ledger opens the file. A database
// holding only an unrelated table must be refused as Damaged.
TEST_F(SqliteLedger, AnotherProgramsDatabaseIsNotTakenOver) {
    {
        TRawConnection other(path);
        other.Exec("CREATE TABLE addresses (name TEXT)");
    }
    ExpectError([&] { TLedger ledger(path); }, ELedgerError::TKind::Damaged,
                "The ledger " + path + " is damaged: it is a database of another program.");
}

// The busy timeout is cut to 200 ms so the blocked ReserveRun fails quickly. After ROLLBACK
// releases the lock, the same ledger object must reserve again without being reopened.
TEST_F(SqliteLedger, ALedgerLockedByAnotherProgramSaysSoAndWorksAgainAfterwards) {
    TLedger ledger(path, {.BusyTimeoutMs = 200});
    {
        TRawConnection other(path);
        other.Exec("BEGIN EXCLUSIVE");
        other.Exec("INSERT INTO schema_version (version) VALUES (2)");
        ExpectError([&] { ledger.ReserveRun(CountingRun("L-", 1, 30)); },
                    ELedgerError::TKind::Locked,
                    "The ledger " + path + " is locked by another program.");
        other.Exec("ROLLBACK");
    }
    EXPECT_NO_THROW(ledger.ReserveRun(CountingRun("L-", 1, 30)));
}

// EXCLUSIVE locking mode keeps the lock once the CREATE has written. The ledger's constructor
// itself must therefore report Locked.
TEST_F(SqliteLedger, OpeningALedgerThatAnotherProgramHoldsSaysItIsLocked) {
    TRawConnection other(path);
    other.Exec("PRAGMA locking_mode = EXCLUSIVE");
    other.Exec("CREATE TABLE schema_version (version INTEGER NOT NULL)");
    ExpectError([&] { TLedger ledger(path, {.BusyTimeoutMs = 200}); }, ELedgerError::TKind::Locked,
                "The ledger " + path + " is locked by another program.");
}

// mkpath puts a directory at the ledger file's own path. This is expected to be Unreachable rather
// than Damaged.
TEST_F(SqliteLedger, AFolderInPlaceOfTheFileCannotBeOpened) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));
    ExpectError([&] { TLedger ledger(path); }, ELedgerError::TKind::Unreachable,
                "The ledger " + path + " cannot be opened: it is not a file.");
}

// The ledger must create the missing folders a/b itself. The first object closes at the end of the
// block, and a second object must still list that run as open. The file must also be in WAL
// journal mode.
TEST_F(SqliteLedger, TheFolderIsMadeAndTheFileSurvivesReopening) {
    const std::string nested = folder.filePath("a/b/ledger.sqlite").toStdString();
    TRunId run = 0;
    {
        TLedger ledger(nested);
        run = ledger.ReserveRun(CountingRun("P-", 1, 10));
    }
    TLedger again(nested);
    EXPECT_EQ(again.OpenRuns().at(0).Id, run);
    EXPECT_EQ(TRawConnection(nested).Value("PRAGMA journal_mode").toString(), "wal");
}

// A user who may read the ledger but not write it (another user's file) is told so; nothing is
// recorded and nothing is lost.
TEST_F(SqliteLedger, ALedgerThatTheUserMayNotWriteSaysSo) {
    // Switching user with setpriv needs root. The first ledger, made as root, records one run.
    // Others get read and search rights on the folder, so the helper running as nobody can reach
    // the file but not write it.
    if (geteuid() != 0) GTEST_SKIP() << "dropping privileges needs root";
    { TLedger(path).ReserveRun(CountingRun("RO-", 1, 30)); }
    QFile::setPermissions(folder.path(),
                          QFile::permissions(folder.path()) | QFile::ExeOther | QFile::ReadOther);
    QProcess station;
    station.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    station.start("setpriv",
                  {"--reuid=nobody", "--regid=nogroup", "--clear-groups", QUBRIN_LEDGER_HELPER,
                   "race", QString::fromStdString(path), "RO-", "31", "30"});
    ASSERT_TRUE(station.waitForStarted(10000));
    // The helper gets "go" on its stdin, and then stdin is closed.
    station.write("go\n");
    station.closeWriteChannel();
    ASSERT_TRUE(station.waitForFinished(30000));
    const std::string output = station.readAllStandardOutput().toStdString();
    // The helper must print an error line and no "won " line. Reopened as root, the history must
    // still hold only the first run.
    EXPECT_NE(output.find("error The ledger " + path + " cannot be opened or written: "),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("won "), std::string::npos) << output;
    TLedger ledger(path);
    EXPECT_EQ(ledger.History(10).size(), 1u);
}

TEST(NetworkFileSystem, NetworkFileSystemsAreKnownByTheirType) {
    struct TCase {
        unsigned long type;
        const char* fuseSubtype;
        const char* name; // empty: local
    } cases[] = {
        {0x6969, "", "NFS"},
        {0x517B, "", "SMB"},
        {0xFF534D42, "", "SMB/CIFS"},
        {0xFE534D42, "", "SMB2"},
        {0x5346414F, "", "AFS"},
        {0x01021997, "", "9P"},
        {0x00C36400, "", "Ceph"},
        {0x65735546, "sshfs", "FUSE sshfs"},
        {0x65735546, "rclone", "FUSE rclone"},
        {0x65735546, "fuse-overlayfs", ""}, // a local FUSE file system
        {0x65735546, "", ""},
        {0xEF53, "", ""},     // ext2/3/4
        {0x58465342, "", ""}, // XFS
        {0x9123683E, "", ""}, // Btrfs
        {0x01021994, "", ""}, // tmpfs
        {0x794C7630, "", ""}, // overlayfs
    };
    // The same FUSE type number gives different answers for different subtypes, so the subtype
    // decides between a network name and local.
    for (const TCase& c : cases)
        EXPECT_EQ(NetworkFileSystemName(c.type, c.fuseSubtype), c.name)
            << std::hex << c.type << " " << c.fuseSubtype;
    // The folders of the tests are local.
    QTemporaryDir local;
    // NetworkFileSystemOf takes a path rather than a type number.
    EXPECT_EQ(NetworkFileSystemOf(local.path().toStdString()), "");
}

// The run 1 to 30 is reserved and marked printed. While the server is halted, ReserveRun and
// History both fail as Unreachable. Once the server is started again, the same ledger object works
// without being rebuilt: History shows two runs, and 1 to 30 again throws EValuesTaken.
TEST(PostgresLedger, AServerThatStopsAndComesBackIsReportedThenUsedAgain) {
    const std::string sharedServer = TestServerUrlOrSkip();
    if (sharedServer.empty())
        GTEST_SKIP() << "no PostgreSQL test server (QUBRIN_TEST_POSTGRES_URL)";
    // A server of its own, so that stopping it leaves the other tests' server alone.
    QTemporaryDir state;
    // The server's own user (not root) must reach its folder.
    QFile::setPermissions(state.path(),
                          QFile::permissions(state.path()) | QFile::ExeOther | QFile::ReadOther);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QUBRIN_POSTGRES_STATE points the script at this test's own folder. The test's process id is
    // passed as the owner to start and stop.
    environment.insert("QUBRIN_POSTGRES_STATE", state.filePath("server"));
    const QString owner = QString::number(QCoreApplication::applicationPid());
    ScriptOutput({"start", owner}, environment);
    const std::string url = ScriptOutput({"url"}, environment);
    ASSERT_FALSE(url.empty());
    {
        TLedger ledger(url);
        ledger.MarkPrinted(ledger.ReserveRun(CountingRun("OUT-", 1, 30)), 1);

        ScriptOutput({"halt"}, environment);
        ExpectErrorStart([&] { ledger.ReserveRun(CountingRun("OUT-", 31, 30)); },
                         ELedgerError::TKind::Unreachable,
                         "The ledger at " + url + " cannot be reached: ");
        ExpectErrorStart([&] { ledger.History(10); }, ELedgerError::TKind::Unreachable,
                         "The ledger at " + url + " cannot be reached: ");

        ScriptOutput({"start", owner}, environment);
        EXPECT_NO_THROW(ledger.ReserveRun(CountingRun("OUT-", 31, 30)));
        EXPECT_EQ(ledger.History(10).size(), 2u);
        EXPECT_THROW(ledger.ReserveRun(CountingRun("OUT-", 1, 30)), EValuesTaken);
    }
    // Stop is called after the ledger's block has closed its connection.
    ScriptOutput({"stop", owner}, environment);
}

TEST(PostgresLedger, ARefusedConnectionIsAClearError) {
    // A port that nothing listens on: the test server's own port plus one is not a server.
    const std::string sharedServer = TestServerUrlOrSkip();
    if (sharedServer.empty())
        GTEST_SKIP() << "no PostgreSQL test server (QUBRIN_TEST_POSTGRES_URL)";
    const std::string url = "postgresql://postgres@127.0.0.1:1/qubrin";
    // The five-second connect timeout bounds the wait on the refused port.
    ExpectErrorStart([&] { TLedger ledger(url, {.ConnectTimeoutS = 5}); },
                     ELedgerError::TKind::Unreachable,
                     "The ledger at " + url + " cannot be reached: ");
    // A server that is there, with a database that is not.
    const std::string missing =
        sharedServer.substr(0, sharedServer.rfind('/') + 1) + "no_such_ledger";
    // The database name after the last '/' of the shared URL is replaced by a name that does not
    // exist.
    ExpectErrorStart([&] { TLedger ledger(missing); }, ELedgerError::TKind::Unreachable,
                     "The ledger at " + missing + " cannot be reached: ");
}

// The password of a site's role comes from the password file that libpq reads, never from the
// URL. (The test server asks members of qubrin_password for one.)
TEST(PostgresLedger, APasswordComesFromThePasswordFile) {
    const std::string server = TestServerUrlOrSkip();
    if (server.empty()) GTEST_SKIP() << "no PostgreSQL test server (QUBRIN_TEST_POSTGRES_URL)";
    // The process id in the role name keeps concurrent runs from colliding.
    const std::string role = "qubrin_station_" + std::to_string(getpid());
    const std::string password = "s3cret-" + std::to_string(getpid());
    {
        TRawConnection admin(server);
        QSqlQuery(admin.Db()).exec("CREATE ROLE qubrin_password NOLOGIN"); // there already: fine
        admin.Exec(QString::fromStdString("CREATE ROLE " + role + " LOGIN PASSWORD '" + password +
                                          "' IN ROLE qubrin_password"));
    }
    {
        // The scratch database is given to the new role so that the role can create the ledger's
        // tables in it. The URL built for it carries no password.
        TScratchDatabase database(server);
        TRawConnection(server).Exec(QString::fromStdString(
            "ALTER DATABASE " + database.Url().substr(database.Url().rfind('/') + 1) +
            " OWNER TO " + role));
        const TLedgerLocation where = ParseLedgerLocation(database.Url());
        const std::string url = "postgresql://" + role +
                                "@127.0.0.1:" + std::to_string(where.Port) + "/" + where.Database;
        QTemporaryDir home;
        const std::string passwordFile = home.filePath("pgpass").toStdString();
        // PGPASSFILE points at a file not yet written, so the first open has no password and must
        // fail as Unreachable.
        setenv("PGPASSFILE", passwordFile.c_str(), 1);

        ExpectErrorStart([&] { TLedger ledger(url); }, ELedgerError::TKind::Unreachable,
                         "The ledger at " + url + " cannot be reached: ");

        QFile file(QString::fromStdString(passwordFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The line has the form host:port:database:user:password, matching the URL's host, port,
        // database and role.
        file.write(QByteArray::fromStdString("127.0.0.1:" + std::to_string(where.Port) + ":" +
                                             where.Database + ":" + role + ":" + password + "\n"));
        file.close();
        // Only the owner may read or write the file, since libpq ignores a password file that
        // group or others can access.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_NO_THROW({
            TLedger ledger(url);
            ledger.ReserveRun(CountingRun("PW-", 1, 30));
        });
        // The variable is removed so later tests do not pick it up.
        unsetenv("PGPASSFILE");
    }
    // The role is dropped only after the scratch database's scope has ended.
    TRawConnection(server).Exec(QString::fromStdString("DROP ROLE " + role));
}
