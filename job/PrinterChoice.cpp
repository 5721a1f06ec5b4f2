/*
 * Reads and writes the last chosen printer's name under one key of the user's settings; with
 * nothing stored, the name reads as empty.
 */
#include "PrinterChoice.h"

#include <QSettings>
#include <QString>

namespace {
constexpr const char* PrinterKey = "printer";
}

std::string RememberedPrinter() {
    const QSettings settings("Qubrin", "Qubrin");
    return settings.value(PrinterKey).toString().toStdString();
}

void RememberPrinter(const std::string& name) {
    QSettings settings("Qubrin", "Qubrin");
    settings.setValue(PrinterKey, QString::fromStdString(name));
}
