#pragma once
// Where a ledger lives: an SQLite file (the default, one station) or a PostgreSQL database given
// as postgresql://user@host[:port]/db (several stations); a Unix socket folder goes in the query:
// postgresql://user@/db?host=/run/postgresql. A password never appears in the
// location: libpq reads it from PGPASSFILE or ~/.pgpass.
#include <string>

struct TLedgerLocation {
    enum class TKind { SqliteFile, Postgres };
    TKind Kind = TKind::SqliteFile;
    std::string Path; // SqliteFile: absolute path of the file
    // Postgres: empty parts are left to libpq's defaults (PGHOST, PGUSER, the local socket ...).
    std::string User;
    std::string Host;
    int Port = 0;
    std::string Database;
    std::string Options; // query parameters as Qt's "key=value;key=value" connect options
    // The location as the user sees it in messages: the path, or the URL.
    std::string Display;
};

// Reads a path or a postgresql:// (postgres://) URL; throws ELedgerError (BadRequest) for a URL
// that holds a password or cannot be read.
TLedgerLocation ParseLedgerLocation(const std::string& text);

// $XDG_DATA_HOME/qubrin/ledger.sqlite, with ~/.local/share for an unset or relative
// XDG_DATA_HOME.
std::string DefaultLedgerPath();

// The location in force: the command line's --ledger when given, else QUBRIN_LEDGER when set and
// not empty, else the default file.
std::string ChosenLedgerLocation(const std::string& commandLineLedger);
