#pragma once
// The ledger suites run every case on both databases: an SQLite file in a folder of its own, and
// a PostgreSQL database of its own on the test server that scripts/postgres.sh starts (its URL in
// QUBRIN_TEST_POSTGRES_URL). Without that server the PostgreSQL cases fail in CI and skip
// elsewhere.
#include "Ledger.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

enum class TBackend { Sqlite, Postgres };

std::string BackendName(const ::testing::TestParamInfo<TBackend>& info);
inline void PrintTo(TBackend backend, std::ostream* out) {
    *out << (backend == TBackend::Sqlite ? "SQLite file" : "PostgreSQL database");
}

// The test server's URL, or empty after the test has been failed (CI) or skipped.
std::string TestServerUrlOrSkip();

// A database of its own on the test server, dropped at the end.
class TScratchDatabase {
public:
    explicit TScratchDatabase(const std::string& serverUrl);
    ~TScratchDatabase();
    const std::string& Url() const { return url_; }

private:
    std::string serverUrl_;
    std::string name_;
    std::string url_;
};

// A plain Qt SQL connection to a ledger's database, beside the ledger's own.
class TRawConnection {
public:
    explicit TRawConnection(const std::string& location);
    ~TRawConnection();
    QSqlDatabase& Db() { return db_; }
    // Runs one statement; fails the test when it fails.
    void Exec(const QString& sql);
    QVariant Value(const QString& sql);

private:
    QString name_;
    QSqlDatabase db_;
};

class LedgerTest : public ::testing::TestWithParam<TBackend> {
protected:
    void SetUp() override;

    std::unique_ptr<TLedger> Open(TLedgerOptions options = {}) {
        return std::make_unique<TLedger>(location, options);
    }
    bool Postgres() const { return GetParam() == TBackend::Postgres; }

    QTemporaryDir folder;
    std::unique_ptr<TScratchDatabase> database;
    std::string location; // the SQLite file or the database's URL
};

// A helper station process (tests/ledger/helper), started and waiting for "go".
class THelperStation {
public:
    explicit THelperStation(const QStringList& arguments);
    ~THelperStation();
    // The next line it prints, waiting up to timeoutMs.
    std::string ReadLine(int timeoutMs = 30000);
    void Go();
    void Kill();
    bool Finish(int timeoutMs = 60000);
    QProcess& Process() { return process_; }

private:
    QProcess process_;
};

inline constexpr const char* TestSymbology = "Code 128";
