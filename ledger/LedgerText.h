#pragma once
// The ledger's messages are Windows-1252, like every message of the job logic and like the label
// values they name; paths, URLs and the database's own words are converted into it.
#include "Ansi.h"

#include <QString>
#include <string>

inline std::string LedgerText(const QString& text) {
    return QStringToAnsi(text);
}
inline std::string LedgerText(const std::string& utf8) {
    return QStringToAnsi(QString::fromStdString(utf8));
}
