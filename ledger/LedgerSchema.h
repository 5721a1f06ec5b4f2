#pragma once
// The ledger's tables, versioned: schema_version holds the version of the tables, and each step
// brings them from one version to the next, in one transaction with the version's update.
#include "LedgerConnection.h"

#include <QStringList>

inline constexpr int LedgerSchemaVersion = 2;

// The statements that bring the tables from version toVersion - 1 to toVersion, in the dialect.
QStringList LedgerSchemaStep(int toVersion, TLedgerConnection::TDialect dialect);

// Creates or upgrades the tables of an open ledger. Several stations may do it at the same time:
// PostgreSQL serialises them with an advisory lock, SQLite with its write lock. Throws when the
// tables are newer than this program knows, or the file is some other program's database.
void MigrateLedgerSchema(TLedgerConnection& connection);
