/*
 * Keeps each printer's offsets in the user's settings and converts them between numbers and text.
 * Reading is lenient: a missing, unreadable or out-of-range stored value counts as 0. Storing and
 * command-line assignment check the range and raise Exception. Every value passes through
 * KeptPrecision, and OffsetMmText writes the same '.'-based text that StoredValue and ParsedMm
 * read, so offsets agree to 0.01 mm.
 */
#include "PrinterCalibration.h"

#include "Exceptions.h"
#include "NameCase.h"

#include <QSettings>
#include <QString>
#include <QUrl>

#include <charconv>
#include <cmath>

namespace {

// Each printer's settings in a group of its own; the name percent-encoded, as a '/' or '\' in a
// name would otherwise open groups of its own.
QString PrinterGroup(const std::string& printer) {
    // For a printer named "Lab/Desk" the group is "printers/Lab%2FDesk", which stays a single
    // group.
    return "printers/" +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(printer)));
}

bool InRange(double mm) {
    // NaN and infinities fail isfinite; 20 passes, 20.01 does not.
    return std::isfinite(mm) && std::abs(mm) <= MaxPrinterOffsetMm;
}

double KeptPrecision(double mm) {
    // For 1.234, 123.4 rounds to 123, giving 1.23; for -0.004 the result is -0, which equals 0 and
    // so becomes a plain 0.
    const double rounded = std::round(mm * 100) / 100;
    return rounded == 0 ? 0 : rounded; // no "-0"
}

double StoredValue(const QSettings& settings, const char* key) {
    bool ok = false;
    // A missing key gives an empty text, whose conversion fails and so yields 0.
    const double mm = settings.value(key).toString().toDouble(&ok); // C locale: '.'
    return ok && InRange(mm) ? KeptPrecision(mm) : 0;
}

std::string RangeText() {
    // With the limit of 20 this reads "-20 to +20 mm".
    return OffsetMmText(-MaxPrinterOffsetMm) + " to " + OffsetMmText(MaxPrinterOffsetMm) + " mm";
}

// A number as written on a command line, whatever the locale: digits with '.' and a sign.
double ParsedMm(const std::string& key, const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars takes no leading '+', so one is skipped, but not before a '-', so "+-1"
    // still fails; "+" alone leaves nothing and fails.
    if (first != last && *first == '+' && (first + 1 == last || first[1] != '-')) ++first;
    double mm = 0;
    // Fixed format takes no exponent: in "1e2" parsing stops at 'e', end differs from last, and
    // the text is refused.
    const auto [end, error] = std::from_chars(first, last, mm, std::chars_format::fixed);
    if (text.empty() || first == last || error != std::errc() || end != last || !std::isfinite(mm))
        throw Exception(key + ": \"" + text +
                        "\" is not a number of millimetres (write it with '.', e.g. 1.5 or -0.75)");
    if (!InRange(mm))
        throw Exception(key + ": " + text + " mm is out of range (" + RangeText() + ")");
    return KeptPrecision(mm);
}

} // namespace

TPageOffset StoredPrinterOffset(const std::string& printer) {
    // An empty name, as for a PDF file, reads as (0, 0) without opening the settings.
    if (printer.empty()) return {};
    QSettings settings("Qubrin", "Qubrin");
    settings.beginGroup(PrinterGroup(printer));
    return {StoredValue(settings, OffsetXKey), StoredValue(settings, OffsetYKey)};
}

void StorePrinterOffset(const std::string& printer, TPageOffset offset) {
    if (printer.empty()) throw Exception("No printer is selected.");
    if (!InRange(offset.XMm) || !InRange(offset.YMm))
        throw Exception("A printer's offsets lie within " + RangeText() + ".");
    QSettings settings("Qubrin", "Qubrin");
    settings.beginGroup(PrinterGroup(printer));
    // As text with '.', so that the file reads the same in every locale.
    settings.setValue(OffsetXKey, QString::fromStdString(OffsetMmText(offset.XMm)));
    settings.setValue(OffsetYKey, QString::fromStdString(OffsetMmText(offset.YMm)));
    // The group is closed and the settings flushed before status is read, so a failed write shows
    // up here.
    settings.endGroup();
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw Exception("The printer's offsets could not be saved in " +
                        settings.fileName().toStdString() + ".");
}

TPageOffset PrintOffsetFor(const TPrintTarget& target) {
    return target.IsPdfFile() ? TPageOffset{} : StoredPrinterOffset(target.Printer);
}

TPageOffset AssignPrinterOffsets(TPageOffset offset, const std::vector<std::string>& assignments) {
    for (const std::string& assignment : assignments) {
        // The text splits at its first '=', and "offsetX=" leaves an empty value that ParsedMm
        // refuses. Assignments apply in order: "offsetX=1" then "OFFSETX=2" leaves 2, and an axis
        // that is not named keeps the offset passed in.
        const std::size_t eq = assignment.find('=');
        if (eq == std::string::npos)
            throw Exception("\"" + assignment + "\" is not KEY=MM (" + OffsetXKey + "=MM, " +
                            OffsetYKey + "=MM)");
        const std::string key = assignment.substr(0, eq);
        const std::string value = assignment.substr(eq + 1);
        if (EqualIgnoringCase(key, OffsetXKey))
            offset.XMm = ParsedMm(OffsetXKey, value);
        else if (EqualIgnoringCase(key, OffsetYKey))
            offset.YMm = ParsedMm(OffsetYKey, value);
        else
            throw Exception("unknown setting \"" + key + "\" (" + OffsetXKey + ", " + OffsetYKey +
                            ")");
    }
    return offset;
}

std::string OffsetMmText(double mm) {
    mm = KeptPrecision(mm);
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, mm, std::chars_format::fixed, 2);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // Trailing zeros and the '.' go only while a '.' remains: "1.50" becomes "1.5", "0.00" becomes
    // "0", and "20" keeps its zero. A positive value then gets "+".
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.'))
        text.pop_back();
    return (mm > 0 ? "+" : "") + text;
}
