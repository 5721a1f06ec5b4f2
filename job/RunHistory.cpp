/*
 * Formats ledger run summaries as texts: the time, the value span and the target, the fixed
 * columns and one run's cells, and a CSV record.
 */
#include "RunHistory.h"

#include <QDateTime>

std::string RunTime(const TRunSummary& run) {
    // ReservedAtMs counts milliseconds since the epoch; the time is shown in local time to the
    // minute.
    return QDateTime::fromMSecsSinceEpoch(run.ReservedAtMs)
        .toLocalTime()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm"))
        .toStdString();
}

std::string RunValues(const TRunSummary& run) {
    if (run.Labels == 0) return {};
    return run.Labels == 1 ? run.FirstValue : run.FirstValue + " to " + run.LastValue;
}

std::string RunTarget(const TRunSummary& run) {
    return run.Original ? run.Target + " (of run " + std::to_string(*run.Original) + ")"
                        : run.Target;
}

const std::vector<std::string>& HistoryColumns() {
    static const std::vector<std::string> columns = {"run",   "time", "state",  "kind", "target",
                                                     "first", "last", "labels", "pages"};
    return columns;
}

// Cells follow the order of HistoryColumns; the target cell is the plain Target, without
// RunTarget's note of an original run.
std::vector<std::string> HistoryCells(const TRunSummary& run) {
    return {std::to_string(run.Id),
            RunTime(run),
            RunStateName(run.State),
            RunKindName(run.Kind),
            run.Target,
            run.FirstValue,
            run.LastValue,
            std::to_string(run.Labels),
            std::to_string(run.Pages)};
}

std::string CsvRecord(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string& cell = cells[i];
        if (i) line += ',';
        // A cell with a comma, quote, CR or LF is quoted with its inner quotes doubled, so a"b,c
        // becomes "a""b,c"; other cells go in as they are.
        if (cell.find_first_of(",\"\r\n") == std::string::npos) {
            line += cell;
            continue;
        }
        line += '"';
        for (char c : cell)
            line += c == '"' ? std::string("\"\"") : std::string(1, c);
        line += '"';
    }
    return line;
}
