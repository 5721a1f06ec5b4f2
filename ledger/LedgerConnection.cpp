/*
 * Wraps one named Qt SQL connection to either an SQLite file or a PostgreSQL server, opens it
 * lazily and turns every database error into an ELedgerError of a fitting kind. Prepare and both
 * Exec overloads call EnsureOpen first, so the first statement opens the connection, and a
 * PostgreSQL connection that broke is opened again by the next statement. The flags open_ and
 * inTransaction_ are shared by Open, Close, Fail and the transaction calls: Begin sets
 * inTransaction_, and Commit or Rollback clears it. Fail always throws, and on PostgreSQL it rolls
 * the transaction back first.
 */
#include "LedgerConnection.h"

#include "LedgerText.h"
#include "NetworkFileSystem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <atomic>

namespace {

// Each instance registers its own Qt connection under this name, and the atomic counter keeps
// names from colliding across threads; the first one made is "qubrin-ledger-1".
QString UniqueConnectionName() {
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("qubrin-ledger-%1").arg(++counter);
}

// The database's own words, on one line and without a closing full stop.
std::string Detail(const QSqlError& error) {
    // Prefers the server's text and falls back to the driver's; for example "syntax error\n near
    // x." becomes "syntax error near x".
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.driverText().trimmed();
    if (text.isEmpty()) text = QStringLiteral("unknown error");
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    while (text.endsWith(u'.'))
        text.chop(1);
    return LedgerText(text);
}

// SQLite's primary result codes, as Qt reports them.
enum : int {
    // Fail masks the native code to its low byte and compares it with these.
    SqliteBusy = 5,
    SqliteLocked = 6,
    SqliteReadOnly = 8,
    SqliteIoError = 10,
    SqliteCorrupt = 11,
    SqliteFull = 13,
    SqliteCantOpen = 14,
    SqliteConstraint = 19,
    SqliteNotADatabase = 26,
};

} // namespace

// Nothing is opened here; the first Prepare or Exec opens the connection. The busy message is
// composed once from the shown location.
TLedgerConnection::TLedgerConnection(TLedgerLocation location, TLedgerOptions options)
    : location_(std::move(location)), options_(options),
      dialect_(location_.Kind == TLedgerLocation::TKind::Postgres ? TDialect::Postgres
                                                                  : TDialect::Sqlite),
      name_(UniqueConnectionName()), shown_(LedgerText(location_.Display)),
      retryMessage_("The ledger " + shown_ + " stayed too busy to take the change; try again.") {}

TLedgerConnection::~TLedgerConnection() {
    Close();
}

void TLedgerConnection::Close() {
    if (QSqlDatabase::contains(name_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    open_ = false;
}

// Returns true only when this call opened the connection.
bool TLedgerConnection::EnsureOpen() {
    if (open_) return false;
    Open();
    return true;
}

void TLedgerConnection::Open() {
    // Drops any earlier registration under the same name, such as a PostgreSQL connection Fail
    // marked as broken, before adding a fresh one.
    Close();
    if (dialect_ == TDialect::Sqlite) {
        const QFileInfo file(QString::fromStdString(location_.Path));
        const QString folder = file.absolutePath();
        if (!QDir().mkpath(folder))
            throw ELedgerError(ELedgerError::TKind::Unreachable,
                               "The ledger " + shown_ + " cannot be opened: the folder " +
                                   LedgerText(folder) + " cannot be created.");
        // Checked before the database is created, so no ledger file is ever started on a network
        // share.
        if (const std::string network = NetworkFileSystemOf(folder.toStdString()); !network.empty())
            throw ELedgerError(ELedgerError::TKind::NetworkFileSystem,
                               "The ledger " + shown_ + " is on a network file system (" + network +
                                   "), where SQLite cannot lock it safely. Keep the ledger on a "
                                   "local disk, or share it through a PostgreSQL server.");
        if (file.exists() && !file.isFile())
            throw ELedgerError(ELedgerError::TKind::Unreachable,
                               "The ledger " + shown_ + " cannot be opened: it is not a file.");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        if (!db.isValid())
            throw ELedgerError(ELedgerError::TKind::Unreachable,
                               "The ledger " + shown_ +
                                   " cannot be opened: Qt's SQLite driver (package "
                                   "libqt6sql6-sqlite) is not installed.");
        db.setDatabaseName(file.absoluteFilePath());
        if (!db.open()) Fail(db.lastError());
        open_ = true;
        Exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(options_.BusyTimeoutMs));
        Exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        // The write-ahead log lets readers go on while a run is reserved and survives a crash;
        // FULL makes every commit durable before it returns.
        QSqlQuery mode = SwitchToWriteAheadLog();
        if (mode.next() && mode.value(0).toString().compare(u"wal", Qt::CaseInsensitive) != 0)
            throw ELedgerError(ELedgerError::TKind::Unreachable,
                               "The ledger " + shown_ +
                                   " cannot be opened: its file system does not allow a "
                                   "write-ahead log.");
        Exec(QStringLiteral("PRAGMA synchronous = FULL"));
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
        if (!db.isValid())
            throw ELedgerError(ELedgerError::TKind::Unreachable,
                               "The ledger at " + shown_ +
                                   " cannot be reached: Qt's PostgreSQL driver (package "
                                   "libqt6sql6-psql) is not installed.");
        db.setHostName(QString::fromStdString(location_.Host));
        // A port of zero or less leaves the driver's default.
        if (location_.Port > 0) db.setPort(location_.Port);
        db.setUserName(QString::fromStdString(location_.User));
        db.setDatabaseName(QString::fromStdString(location_.Database));
        // With ConnectTimeoutS 5 and Options "sslmode=require", this gives
        // "connect_timeout=5;application_name=qubrin;sslmode=require".
        QString connectOptions = QStringLiteral("connect_timeout=%1;application_name=qubrin")
                                     .arg(options_.ConnectTimeoutS);
        if (!location_.Options.empty())
            connectOptions += u';' + QString::fromStdString(location_.Options);
        db.setConnectOptions(connectOptions);
        if (!db.open())
            throw ELedgerError(ELedgerError::TKind::Unreachable,
                               "The ledger at " + shown_ +
                                   " cannot be reached: " + Detail(db.lastError()) + ".");
        open_ = true;
    }
}

// Programs that open a new ledger at the same moment all switch it to the write-ahead log, each
// holding a read lock while it waits for the others' to go; SQLite breaks that deadlock by
// answering one of them "busy" at once, without the busy timeout. That one tries again.
QSqlQuery TLedgerConnection::SwitchToWriteAheadLog() {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            return Exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        } catch (const ELedgerError& e) {
            // Only Locked is retried, in 10 ms steps, until BusyTimeoutMs has passed in all; any
            // other error is rethrown at once.
            if (e.Kind() != ELedgerError::TKind::Locked ||
                waited.elapsed() >= options_.BusyTimeoutMs)
                throw;
            QThread::msleep(10);
        }
    }
}

QSqlQuery TLedgerConnection::Prepare(const QString& sql) {
    EnsureOpen();
    // Returns the query prepared but not run: the caller binds its values and then calls
    // Exec(QSqlQuery&).
    QSqlQuery query(QSqlDatabase::database(name_, false));
    if (!query.prepare(sql)) Fail(query.lastError());
    return query;
}

void TLedgerConnection::Exec(QSqlQuery& query) {
    if (!query.exec()) Fail(query.lastError());
}

QSqlQuery TLedgerConnection::Exec(const QString& sql, const QVariantList& values) {
    EnsureOpen();
    QSqlQuery query(QSqlDatabase::database(name_, false));
    // Forward-only results can be read once with next() and are not cached.
    query.setForwardOnly(true);
    if (values.isEmpty()) {
        if (!query.exec(sql)) Fail(query.lastError());
        return query;
    }
    if (!query.prepare(sql)) Fail(query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    Exec(query);
    return query;
}

// Never returns: every path throws.
void TLedgerConnection::Fail(const QSqlError& error) {
    using TKind = ELedgerError::TKind;
    const std::string detail = Detail(error);
    const QString code = error.nativeErrorCode();
    if (dialect_ == TDialect::Sqlite) {
        const std::string& path = shown_;
        // Qt turns on SQLite's extended codes; their low byte is the primary code.
        switch (code.toInt() & 0xFF) {
        case SqliteBusy:
        case SqliteLocked:
            throw ELedgerError(TKind::Locked,
                               "The ledger " + path + " is locked by another program.");
        case SqliteCorrupt:
        case SqliteNotADatabase:
            throw ELedgerError(TKind::Damaged,
                               "The ledger " + path + " is damaged: " + detail + ".");
        case SqliteReadOnly:
        case SqliteIoError:
        case SqliteFull:
        case SqliteCantOpen:
            throw ELedgerError(TKind::Unreachable, "The ledger " + path +
                                                       " cannot be opened or written: " + detail +
                                                       ".");
        case SqliteConstraint:
            // Thrown as ELedgerConstraint so that a caller can tell a refused change, such as a
            // value another run holds, apart from other failures.
            throw ELedgerConstraint(TKind::Failed,
                                    "The ledger " + path + " refused a change: " + detail + ".");
        default:
            throw ELedgerError(TKind::Failed, "The ledger " + path + " failed: " + detail + ".");
        }
    }
    // PostgreSQL: the SQLSTATE, empty when the connection itself broke.
    if (code.isEmpty() || code.startsWith(u"08") || code.startsWith(u"57P")) {
        open_ = false; // the next call connects again
        inTransaction_ = false;
        throw ELedgerError(TKind::Unreachable,
                           "The ledger at " + shown_ + " cannot be reached: " + detail + ".");
    }
    // The transaction is dead; ending it now lets the statements still open release their
    // server-side plans as they go out of scope.
    Rollback();
    // 40001 is a serialization failure and 40P01 a detected deadlock. ERetry tells the caller to
    // run the whole transaction again.
    if (code == u"40001" || code == u"40P01") throw ERetry{};
    // SQLSTATE class 23 is an integrity constraint violation, such as a duplicate key.
    if (code.startsWith(u"23"))
        throw ELedgerConstraint(TKind::Failed,
                                "The ledger at " + shown_ + " refused a change: " + detail + ".");
    throw ELedgerError(TKind::Failed, "The ledger at " + shown_ + " failed: " + detail + ".");
}

// The write flag changes only SQLite's statement; PostgreSQL always gets a plain BEGIN.
void TLedgerConnection::Begin(bool write) {
    // SQLite: IMMEDIATE takes the write lock before the first read, so that two writers never
    // both read and then collide at their first write.
    Exec(write && dialect_ == TDialect::Sqlite ? QStringLiteral("BEGIN IMMEDIATE")
                                               : QStringLiteral("BEGIN"));
    inTransaction_ = true;
}

void TLedgerConnection::Commit() {
    Exec(QStringLiteral("COMMIT"));
    // Cleared only after COMMIT succeeds. When COMMIT fails on PostgreSQL, Fail has already rolled
    // back and cleared the flag.
    inTransaction_ = false;
}

void TLedgerConnection::Rollback() {
    // Does nothing when closed or outside a transaction. The flag is cleared first, and the
    // statement does not go through Exec, so Rollback never throws and never re-enters Fail.
    if (!open_ || !inTransaction_) return;
    inTransaction_ = false;
    QSqlQuery query(QSqlDatabase::database(name_, false));
    query.exec(QStringLiteral("ROLLBACK")); // nothing to do when the transaction is gone already
}
