#include "LedgerSchema.h"

#include "LedgerText.h"

namespace {

// Where the dialects differ: how a growing key and a byte string are declared.
QString InDialect(QString sql, TLedgerConnection::TDialect dialect) {
    const bool sqlite = dialect == TLedgerConnection::TDialect::Sqlite;
    sql.replace(QStringLiteral("%ID%"), sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                               : QStringLiteral("BIGSERIAL PRIMARY KEY"));
    sql.replace(QStringLiteral("%BYTES%"),
                sqlite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA"));
    sql.replace(QStringLiteral("%WITHOUT_ROWID%"),
                sqlite ? QStringLiteral(" WITHOUT ROWID") : QString());
    return sql;
}

// Version 1: runs and their label values. A value is taken (taken = 1) by a print run that
// checks its values; the partial unique index lets no two runs take the same value of one
// symbology, whatever process or station writes.
const char* const Version1[] = {
    R"(CREATE TABLE runs (
        id %ID%,
        kind TEXT NOT NULL,
        state TEXT NOT NULL,
        reserved_at BIGINT NOT NULL,
        finished_at BIGINT,
        user_name TEXT NOT NULL,
        host TEXT NOT NULL,
        target TEXT NOT NULL,
        symbology TEXT NOT NULL,
        prefix %BYTES% NOT NULL,
        length INTEGER NOT NULL,
        increment INTEGER NOT NULL,
        first_value %BYTES%,
        last_value %BYTES%,
        label_count BIGINT NOT NULL,
        pages INTEGER NOT NULL,
        checked INTEGER NOT NULL,
        original_run BIGINT REFERENCES runs (id),
        job %BYTES%,
        reason TEXT NOT NULL DEFAULT '',
        print_job TEXT NOT NULL DEFAULT ''))",
    R"(CREATE TABLE labels (
        run_id BIGINT NOT NULL REFERENCES runs (id),
        position INTEGER NOT NULL,
        symbology TEXT NOT NULL,
        value %BYTES% NOT NULL,
        taken INTEGER NOT NULL,
        PRIMARY KEY (run_id, position))%WITHOUT_ROWID%)",
    "CREATE UNIQUE INDEX labels_taken ON labels (symbology, value) WHERE taken = 1",
    "CREATE INDEX runs_state ON runs (state)",
};

// Version 2: the continuation of every run, where a reprint starts, and the shared series.
const char* const Version2[] = {
    "ALTER TABLE runs ADD COLUMN next_prefix %BYTES%",
    "ALTER TABLE runs ADD COLUMN next_counter INTEGER",
    "ALTER TABLE runs ADD COLUMN from_series INTEGER NOT NULL DEFAULT 0",
    // A reprint's first label within its original run, counted from 1.
    "ALTER TABLE runs ADD COLUMN first_position BIGINT",
    "CREATE INDEX runs_series ON runs (symbology, prefix, length, increment, id)",
    R"(CREATE TABLE series (
        symbology TEXT NOT NULL,
        prefix %BYTES% NOT NULL,
        length INTEGER NOT NULL,
        increment INTEGER NOT NULL,
        next_prefix %BYTES% NOT NULL,
        next_counter INTEGER NOT NULL,
        updated_at BIGINT NOT NULL,
        PRIMARY KEY (symbology, prefix, length, increment)))",
};

// A fixed number that names the ledger's schema lock among the site's advisory locks.
constexpr qint64 SchemaLockKey = 0x5175627269'6E4CLL; // "QubrinL"

int StoredVersion(TLedgerConnection& connection) {
    QSqlQuery exists = connection.Exec(
        connection.IsPostgres()
            // (A plain query sees what another station committed while this one waited for the
            // lock; the catalogue cache behind to_regclass may not yet.)
            ? QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables WHERE tablename = "
                             "'schema_version' AND schemaname = current_schema()")
            : QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'schema_version'"));
    if (!exists.next() || !exists.value(0).toBool()) return 0;
    QSqlQuery version = connection.Exec(QStringLiteral("SELECT max(version) FROM schema_version"));
    return version.next() ? version.value(0).toInt() : 0;
}

void CheckNotNewer(TLedgerConnection& connection, int version) {
    if (version > LedgerSchemaVersion)
        throw ELedgerError(ELedgerError::TKind::NewerSchema,
                           "The ledger " + LedgerText(connection.Location().Display) +
                               " was written by a newer Qubrin (ledger version " +
                               std::to_string(version) + "); this one reads up to version " +
                               std::to_string(LedgerSchemaVersion) + ".");
}

} // namespace

QStringList LedgerSchemaStep(int toVersion, TLedgerConnection::TDialect dialect) {
    QStringList statements;
    auto add = [&](const auto& step) {
        for (const char* sql : step)
            statements << InDialect(QString::fromUtf8(sql), dialect);
    };
    if (toVersion == 1) add(Version1);
    if (toVersion == 2) add(Version2);
    return statements;
}

void MigrateLedgerSchema(TLedgerConnection& connection) {
    // Most opens find the tables current and need no write lock.
    int version = StoredVersion(connection);
    CheckNotNewer(connection, version);
    if (version == LedgerSchemaVersion) return;
    connection.Write([&] {
        if (connection.IsPostgres())
            connection.Exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(SchemaLockKey));
        // Another station may have done it while this one waited.
        version = StoredVersion(connection);
        CheckNotNewer(connection, version);
        if (version == 0 && !connection.IsPostgres()) {
            QSqlQuery tables = connection.Exec(QStringLiteral(
                "SELECT count(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'"));
            if (tables.next() && tables.value(0).toInt() > 0)
                throw ELedgerError(ELedgerError::TKind::Damaged,
                                   "The ledger " + LedgerText(connection.Location().Display) +
                                       " is damaged: it is a database of another program.");
        }
        if (version == 0)
            connection.Exec(
                QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
        for (int step = version + 1; step <= LedgerSchemaVersion; ++step)
            for (const QString& sql : LedgerSchemaStep(step, connection.Dialect()))
                connection.Exec(sql);
        connection.Exec(QStringLiteral("DELETE FROM schema_version"));
        connection.Exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (%1)")
                            .arg(LedgerSchemaVersion));
    });
}
