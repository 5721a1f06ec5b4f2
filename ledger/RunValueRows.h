#pragma once
// A run's label values as rows (position, value) inside one statement, bound as two parameters
// however many values there are: the values one after another in one byte string, and a JSON
// array of their lengths that the database expands and cuts the string by. Binding each value
// on its own costs more than the database's work of storing it, on a run of thousands of labels.
// The values are bytes (Windows-1252), so they travel as bytes, never through a text encoding.
#include "LedgerConnection.h"

#include <string>
#include <vector>

class TRunValueRows {
public:
    explicit TRunValueRows(const std::vector<std::string>& values);

    // A subquery with the columns position (from 1) and value, in the dialect; it takes the
    // two parameters of Bind, in that place of the statement.
    static QString Sql(TLedgerConnection::TDialect dialect);
    // Adds the two parameters at the place of Sql in the statement.
    void Bind(QVariantList& parameters) const;

private:
    QByteArray values_;
    QString lengths_;
};
