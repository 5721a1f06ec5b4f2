/*
 * Sets up the databases and processes the ledger suites run against. Each LedgerTest gets either
 * an SQLite file in its own temporary folder or a scratch PostgreSQL database, created on the test
 * server under a unique name and dropped with the fixture. TRawConnection opens a separately named
 * Qt SQL connection to the same location and fails the test when a statement fails. THelperStation
 * starts the helper process, reads its standard output a line at a time, sends it "go", and either
 * kills it or waits for a normal exit.
 */
#include "LedgerTestSupport.h"

#include "LedgerLocation.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace {

// Qt registers connections process-wide by name, so each raw connection takes a new name:
// ledger-test-1, ledger-test-2 and so on. The counter is atomic, so names stay distinct across
// threads.
QString NewConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("ledger-test-%1").arg(++counter);
}

// The parsed location picks the driver. An SQLite file path goes to QSQLITE; any other location
// goes to QPSQL with its host, user, database and, if given, port.
QSqlDatabase ConnectTo(const std::string& location, const QString& name) {
    const TLedgerLocation where = ParseLedgerLocation(location);
    if (where.Kind == TLedgerLocation::TKind::SqliteFile) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QString::fromStdString(where.Path));
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(QString::fromStdString(where.Host));
    // A port of 0 means none was given, so the driver's default port stays.
    if (where.Port) db.setPort(where.Port);
    db.setUserName(QString::fromStdString(where.User));
    db.setDatabaseName(QString::fromStdString(where.Database));
    return db;
}

} // namespace

std::string BackendName(const ::testing::TestParamInfo<TBackend>& info) {
    return info.param == TBackend::Sqlite ? "Sqlite" : "Postgres";
}

std::string TestServerUrlOrSkip() {
    const char* url = std::getenv("QUBRIN_TEST_POSTGRES_URL");
    if (url && *url) return url;
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true")
        ADD_FAILURE() << "QUBRIN_TEST_POSTGRES_URL is not set: scripts/test.sh starts the "
                         "PostgreSQL test server (scripts/postgres.sh)";
    return {};
}

TScratchDatabase::TScratchDatabase(const std::string& serverUrl) : serverUrl_(serverUrl) {
    // The process id plus 12 characters of a fresh 128-bit UUID in hex keep concurrent test
    // processes and successive tests from reusing a name. Hex characters also let the name go
    // unquoted into CREATE DATABASE.
    name_ = "qubrin_test_" + std::to_string(getpid()) + "_" +
            QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString();
    TRawConnection server(serverUrl_);
    server.Exec(QStringLiteral("CREATE DATABASE %1").arg(QString::fromStdString(name_)));
    const std::string::size_type slash = serverUrl_.rfind('/');
    // Replaces whatever follows the server URL's last slash with the new name, so the scratch URL
    // points at the same server.
    url_ = serverUrl_.substr(0, slash + 1) + name_;
}

TScratchDatabase::~TScratchDatabase() {
    TRawConnection server(serverUrl_);
    QSqlQuery drop(server.Db());
    // The drop runs through QSqlQuery rather than Exec, so a failure here records no test failure.
    // WITH (FORCE) removes the database even if sessions to it are still open.
    drop.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                  .arg(QString::fromStdString(name_)));
}

TRawConnection::TRawConnection(const std::string& location)
    : name_(NewConnectionName()), db_(ConnectTo(location, name_)) {
    if (!db_.open())
        ADD_FAILURE() << "cannot open " << location << ": " << db_.lastError().text().toStdString();
}

TRawConnection::~TRawConnection() {
    // Qt's removeDatabase expects no QSqlDatabase handle to the connection to remain, so the
    // member is emptied first.
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

void TRawConnection::Exec(const QString& sql) {
    QSqlQuery query(db_);
    if (!query.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
}

QVariant TRawConnection::Value(const QString& sql) {
    QSqlQuery query(db_);
    // A failed statement and an empty result both fail the test and yield an invalid QVariant;
    // otherwise only the first column of the first row is returned.
    if (!query.exec(sql) || !query.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    return query.value(0);
}

void LedgerTest::SetUp() {
    ASSERT_TRUE(folder.isValid());
    if (!Postgres()) {
        location = folder.filePath(QStringLiteral("ledger.sqlite")).toStdString();
        return;
    }
    const std::string server = TestServerUrlOrSkip();
    // GTEST_SKIP leaves SetUp, so location stays empty and the test body does not run.
    if (server.empty()) GTEST_SKIP() << "no PostgreSQL test server (QUBRIN_TEST_POSTGRES_URL)";
    database = std::make_unique<TScratchDatabase>(server);
    location = database->Url();
}

THelperStation::THelperStation(const QStringList& arguments) {
    // The station's standard error goes straight to the test's, so only its standard output
    // reaches ReadLine.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(QUBRIN_LEDGER_HELPER), arguments);
    if (!process_.waitForStarted(10000)) ADD_FAILURE() << "the helper station did not start";
}

THelperStation::~THelperStation() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

// Polls in 100 ms steps until a whole line is buffered. If the process has ended or the time is
// up, it returns whatever partial output remains, possibly empty, so a failed assertion shows it.
std::string THelperStation::ReadLine(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!process_.canReadLine()) {
        if (process_.state() == QProcess::NotRunning || timer.elapsed() > timeoutMs)
            return process_.readAll().trimmed().toStdString();
        process_.waitForReadyRead(100);
    }
    return process_.readLine().trimmed().toStdString();
}

void THelperStation::Go() {
    // The station reads one line from its standard input, so any line would do.
    process_.write("go\n");
    process_.waitForBytesWritten(5000);
}

void THelperStation::Kill() {
    process_.kill(); // SIGKILL: no destructor, no rollback in the process
    process_.waitForFinished(10000);
}

bool THelperStation::Finish(int timeoutMs) {
    // Returns true only for an exit within the time and not by a crash or kill. The exit code is
    // not checked.
    return process_.waitForFinished(timeoutMs) && process_.exitStatus() == QProcess::NormalExit;
}
