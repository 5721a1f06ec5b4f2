#include "RunValueRows.h"

#include <charconv>

TRunValueRows::TRunValueRows(const std::vector<std::string>& values) {
    std::size_t total = 0;
    for (const std::string& value : values)
        total += value.size();
    values_.reserve(qsizetype(total));
    // Plain numbers: the array needs no escaping.
    QByteArray lengths;
    lengths.reserve(qsizetype(values.size() * 4 + 2));
    lengths += '[';
    for (const std::string& value : values) {
        values_.append(value.data(), qsizetype(value.size()));
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value.size()).ptr;
        if (lengths.size() > 1) lengths += ',';
        lengths.append(digits, end - digits);
    }
    lengths += ']';
    lengths_ = QString::fromLatin1(lengths);
    // An empty byte string is still a value (each label's is cut from it), never NULL.
    if (values_.isNull()) values_ = QByteArray("", 0);
}

QString TRunValueRows::Sql(TLedgerConnection::TDialect dialect) {
    // Each value starts where the lengths before it end: a running sum over the array's order.
    // (SQLite cuts nothing out of a byte string that is empty, all values being empty: NULL.)
    if (dialect == TLedgerConnection::TDialect::Sqlite)
        return QStringLiteral(
            "SELECT key + 1 AS position, ifnull(substr(?, start, size), x'') AS value FROM "
            "(SELECT key, "
            "value AS size, sum(value) OVER (ORDER BY key) - value + 1 AS start FROM "
            "json_each(?)) AS cut");
    return QStringLiteral(
        "SELECT position, substring(CAST(? AS BYTEA) FROM start::integer FOR size) AS value "
        "FROM (SELECT position, size::integer AS size, sum(size::integer) OVER (ORDER BY "
        "position) - size::integer + 1 AS start FROM json_array_elements_text(CAST(? AS JSON)) "
        "WITH ORDINALITY AS lengths (size, position)) AS cut");
}

void TRunValueRows::Bind(QVariantList& parameters) const {
    parameters << values_ << lengths_;
}
