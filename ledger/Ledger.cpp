/*
 * Records print runs and their label values in a database reached through one TLedgerConnection. A
 * reservation writes a runs row and its labels rows in a single write, and a unique index refuses
 * any value already taken; that refusal is turned into an EValuesTaken naming the runs that hold
 * the values. A series reservation locks the series row, lets the caller's maker form values from
 * the stored next position, and moves the series on within that same write. Finish and MarkPrinted
 * move a reserved run to its final state once only, while History, OpenRuns, Run, Continuation and
 * SeriesOfShape only read.
 */
#include "Ledger.h"

#include "LedgerSchema.h"
#include "LedgerText.h"
#include "RunValueRows.h"
#include "TakenValues.h"

#include <QDateTime>
#include <QSysInfo>

#include <cstdlib>
#include <map>
#include <pwd.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace {

// ReadSummary reads these columns by index 0 to 20, Run reads first_position at 21, and
// ReadPosition reads next_prefix and next_counter at 22 and 23. A new column must go where it
// keeps those indices.
const QString RunColumns = QStringLiteral(
    "id, kind, state, reserved_at, finished_at, user_name, host, target, symbology, prefix, "
    "length, increment, first_value, last_value, label_count, pages, checked, from_series, "
    "original_run, reason, print_job, first_position, next_prefix, next_counter");

// The placeholders are in the order that SeriesValues binds them: symbology, prefix, length,
// increment.
const QString SeriesWhere =
    QStringLiteral("symbology = ? AND prefix = ? AND length = ? AND increment = ?");

// Milliseconds since the epoch, the unit of reserved_at, finished_at and updated_at.
qint64 Now() {
    return QDateTime::currentMSecsSinceEpoch();
}

// Who printed, and where: the request's, else this process's login name and machine.
QString UserOf(const std::string& user) {
    // The name is taken from the first source that has one: the request's user, then the password
    // entry for this process's uid, then the USER variable, and finally the uid as a number.
    if (!user.empty()) return QString::fromStdString(user);
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    if (const char* name = std::getenv("USER"); name && *name) return QString::fromLocal8Bit(name);
    return QString::number(getuid());
}

QString HostOf(const std::string& host) {
    return host.empty() ? QSysInfo::machineHostName() : QString::fromStdString(host);
}

// The order matches SeriesWhere's placeholders, so the two are used together for every series
// lookup and update.
QVariantList SeriesValues(const TSeriesKey& key) {
    return {QString::fromStdString(key.Symbology), Bytes(key.Prefix), key.Length, key.Increment};
}

// A state name that matches none of the four reads as Reserved.
TRunState StateNamed(const QString& name) {
    for (TRunState state :
         {TRunState::Reserved, TRunState::Printed, TRunState::Failed, TRunState::Cancelled})
        if (name == QLatin1String(RunStateName(state))) return state;
    return TRunState::Reserved;
}

// The indices follow RunColumns. FinishedAtMs and Original stay unset when their columns are NULL.
TRunSummary ReadSummary(const QSqlQuery& row) {
    TRunSummary run;
    run.Id = row.value(0).toLongLong();
    run.Kind = row.value(1).toString() == u"reprint" ? TRunKind::Reprint : TRunKind::Print;
    run.State = StateNamed(row.value(2).toString());
    run.ReservedAtMs = row.value(3).toLongLong();
    if (!row.value(4).isNull()) run.FinishedAtMs = row.value(4).toLongLong();
    run.User = row.value(5).toString().toStdString();
    run.Host = row.value(6).toString().toStdString();
    run.Target = row.value(7).toString().toStdString();
    run.Series = {row.value(8).toString().toStdString(), StdBytes(row.value(9)),
                  row.value(10).toInt(), row.value(11).toInt()};
    run.FirstValue = StdBytes(row.value(12));
    run.LastValue = StdBytes(row.value(13));
    run.Labels = row.value(14).toLongLong();
    run.Pages = row.value(15).toInt();
    run.Checked = row.value(16).toInt() != 0;
    run.FromSeries = row.value(17).toInt() != 0;
    if (!row.value(18).isNull()) run.Original = row.value(18).toLongLong();
    run.Reason = row.value(19).toString().toStdString();
    run.PrintJob = row.value(20).toString().toStdString();
    return run;
}

// A position spans two adjacent columns: the prefix at column and the counter at column + 1. A
// NULL prefix gives no position.
std::optional<TSeriesPosition> ReadPosition(const QSqlQuery& row, int column) {
    if (row.value(column).isNull()) return std::nullopt;
    return TSeriesPosition{StdBytes(row.value(column)), row.value(column + 1).toInt()};
}

// A value twice in one run would be refused by the run itself; say so instead.
void CheckDistinct(const std::vector<std::string>& values) {
    std::unordered_set<std::string_view> seen;
    seen.reserve(values.size());
    for (const std::string& value : values)
        if (!seen.insert(value).second)
            throw ELedgerError(ELedgerError::TKind::BadRequest,
                               "The run would print " + value + " more than once.");
}

} // namespace

// The schema is migrated right after the connection opens, before any other member can query it.
TLedger::TLedger(const std::string& location, TLedgerOptions options)
    : connection_(std::make_unique<TLedgerConnection>(ParseLedgerLocation(location), options)) {
    connection_->EnsureOpen();
    MigrateLedgerSchema(*connection_);
}

TLedger::~TLedger() = default;

const TLedgerLocation& TLedger::Location() const {
    return connection_->Location();
}

bool TLedger::IsShared() const {
    return connection_->IsPostgres();
}

std::string TLedger::NoRun(TRunId run) const {
    return "The ledger " + LedgerText(Location().Display) + " holds no run " + std::to_string(run) +
           ".";
}

// This runs inside the caller's Write, so the run row and its labels commit together. The bind
// list follows the column list: 17 placeholders after the two literal kind and state values. The
// id comes back through RETURNING.
TRunId TLedger::InsertRun(const TRunRequest& request, bool fromSeries,
                          const std::vector<std::string>& values, const TSeriesPosition& next) {
    QSqlQuery insert = connection_->Prepare(
        QStringLiteral("INSERT INTO runs (kind, state, reserved_at, user_name, host, target, "
                       "symbology, prefix, length, increment, first_value, last_value, "
                       "label_count, pages, checked, job, next_prefix, next_counter, from_series) "
                       "VALUES ('print', 'reserved', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?) RETURNING id"));
    // A NULL typed as bytes, used for first_value and last_value when the run has no values.
    // label_count is then 0.
    const QVariant none(QMetaType::fromType<QByteArray>());
    for (const QVariant& value :
         QVariantList{Now(), UserOf(request.User), HostOf(request.Host),
                      QString::fromStdString(request.Target),
                      QString::fromStdString(request.Series.Symbology),
                      Bytes(request.Series.Prefix), request.Series.Length, request.Series.Increment,
                      values.empty() ? none : QVariant(Bytes(values.front())),
                      values.empty() ? none : QVariant(Bytes(values.back())), qint64(values.size()),
                      request.Pages, request.CheckValues ? 1 : 0, Bytes(request.JobBytes),
                      Bytes(next.Prefix), next.Counter, fromSeries ? 1 : 0})
        insert.addBindValue(value);
    connection_->Exec(insert);
    insert.next();
    return insert.value(0).toLongLong();
}

void TLedger::InsertLabels(TRunId run, const std::string& symbology,
                           const std::vector<std::string>& values, bool taken) {
    if (values.empty()) return;
    // One statement for the whole run: the unique index refuses a taken value within it.
    QVariantList parameters{run, QString::fromStdString(symbology), taken ? 1 : 0};
    TRunValueRows(values).Bind(parameters);
    connection_->Exec(QStringLiteral("INSERT INTO labels (run_id, position, symbology, value, "
                                     "taken) SELECT ?, position, ?, value, ? FROM (%1) AS run")
                          .arg(TRunValueRows::Sql(connection_->Dialect())),
                      parameters);
}

// A value that no taken row holds gets holder 0. If the select returns a value more than once, the
// last row read wins. Each holding run's summary is fetched once through the map.
void TLedger::ThrowIfTaken(const std::string& symbology, const std::vector<std::string>& values) {
    auto [holders, runs] = connection_->Read([&] {
        std::unordered_map<std::string, TRunId> held;
        if (!values.empty()) {
            QVariantList parameters{QString::fromStdString(symbology)};
            TRunValueRows(values).Bind(parameters);
            QSqlQuery found = connection_->Exec(
                QStringLiteral("SELECT value, run_id FROM labels WHERE taken = 1 AND symbology = "
                               "? AND value IN (SELECT value FROM (%1) AS run)")
                    .arg(TRunValueRows::Sql(connection_->Dialect())),
                parameters);
            while (found.next())
                held[StdBytes(found.value(0))] = found.value(1).toLongLong();
        }
        std::vector<TRunId> holders(values.size(), 0);
        std::map<TRunId, TRunSummary> runs;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (const auto it = held.find(values[i]); it != held.end()) {
                holders[i] = it->second;
                runs.emplace(it->second, TRunSummary{});
            }
        for (auto& [id, summary] : runs)
            summary = FindRun(id).value_or(TRunSummary{});
        return std::pair{std::move(holders), std::move(runs)};
    });
    std::vector<TTakenRange> ranges = GroupTakenRanges(values, holders, runs);
    // None left: the run that held them has given them back in the meantime.
    if (ranges.empty()) return;
    const std::string message = TakenValuesMessage(ranges);
    throw EValuesTaken(message, std::move(ranges));
}

// Up to three attempts. When a write is refused and CheckValues is set, ThrowIfTaken throws if
// values are still held. If nothing is held, the loop tries again. For example, the first attempt
// collides, the holder gives its values back, and the second attempt succeeds. Without CheckValues
// the refusal is rethrown as it came.
TRunId TLedger::ReserveRun(const TRunRequest& request) {
    if (request.CheckValues) CheckDistinct(request.Values);
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            return connection_->Write([&] {
                const TRunId run = InsertRun(request, false, request.Values, request.Next);
                // Labels are recorded with taken equal to CheckValues.
                InsertLabels(run, request.Series.Symbology, request.Values, request.CheckValues);
                return run;
            });
        } catch (const ELedgerConstraint&) {
            if (!request.CheckValues) throw;
            ThrowIfTaken(request.Series.Symbology, request.Values);
        }
    }
    throw ELedgerError(ELedgerError::TKind::Failed,
                       "The ledger " + LedgerText(Location().Display) +
                           " kept refusing the run's values; try again.");
}

// The insert with ON CONFLICT DO NOTHING creates the series at start only when no row exists;
// otherwise the stored position wins and start is ignored. made is declared outside the lambda so
// that the catch can check the values formed in the refused attempt. If the refusal came before
// make ran, made.Values is empty, ThrowIfTaken returns, and the loop tries again.
TSeriesReservation TLedger::ReserveSeriesRun(const TRunRequest& request,
                                             const TSeriesPosition& start,
                                             const TSeriesValueMaker& make) {
    if (!request.CheckValues)
        throw ELedgerError(ELedgerError::TKind::BadRequest,
                           "A job that repeats one value on purpose has no series.");
    // Only the PostgreSQL dialect gets the FOR UPDATE clause; on any other connection the select
    // takes no row lock.
    const QString lockRow = connection_->IsPostgres() ? QStringLiteral(" FOR UPDATE") : QString();
    for (int attempt = 0; attempt < 3; ++attempt) {
        TSeriesValues made;
        try {
            return connection_->Write([&] {
                QVariantList fresh = SeriesValues(request.Series);
                // The fresh row's next position is start, with the current time as updated_at.
                fresh << Bytes(start.Prefix) << start.Counter << Now();
                connection_->Exec(
                    QStringLiteral("INSERT INTO series (symbology, prefix, length, increment, "
                                   "next_prefix, next_counter, updated_at) VALUES (?, ?, ?, ?, ?, "
                                   "?, ?) ON CONFLICT DO NOTHING"),
                    fresh);
                // The row's lock holds every other station's reservation of this series until
                // this one commits.
                QSqlQuery position = connection_->Exec(
                    QStringLiteral("SELECT next_prefix, next_counter FROM series WHERE %1%2")
                        .arg(SeriesWhere, lockRow),
                    SeriesValues(request.Series));
                // The insert just before ensures a row exists. Its next position becomes the
                // reservation's From, and make forms the run's values from it.
                position.next();
                TSeriesReservation reservation;
                reservation.From = *ReadPosition(position, 0);
                made = make(reservation.From);
                CheckDistinct(made.Values);
                reservation.Run = InsertRun(request, true, made.Values, made.Next);
                InsertLabels(reservation.Run, request.Series.Symbology, made.Values, true);
                // Bound in the statement's order: next_prefix, next_counter and updated_at, then
                // the four key values for the WHERE.
                QVariantList moved{Bytes(made.Next.Prefix), made.Next.Counter, Now()};
                moved << SeriesValues(request.Series);
                connection_->Exec(QStringLiteral("UPDATE series SET next_prefix = ?, "
                                                 "next_counter = ?, updated_at = ? WHERE %1")
                                      .arg(SeriesWhere),
                                  moved);
                reservation.Taken = std::move(made);
                return reservation;
            });
        } catch (const ELedgerConstraint&) {
            ThrowIfTaken(request.Series.Symbology, made.Values);
        }
    }
    throw ELedgerError(ELedgerError::TKind::Failed,
                       "The ledger " + LedgerText(Location().Display) +
                           " kept refusing the series' values; try again.");
}

// Not wrapped in Read, so it runs in whatever transaction its caller holds; Finish, MarkPrinted,
// RecordReprint and ThrowIfTaken call it from inside theirs.
std::optional<TRunSummary> TLedger::FindRun(TRunId run) {
    QSqlQuery row = connection_->Exec(
        QStringLiteral("SELECT %1 FROM runs WHERE id = ?").arg(RunColumns), {run});
    if (!row.next()) return std::nullopt;
    return ReadSummary(row);
}

// The update touches only a reserved run. The lookup after it tells a missing run apart from one
// already finished, and each case gets its own BadRequest. Labels are given back by setting taken
// = 0, and only when keepValues is false and the run did not come from a series.
void TLedger::Finish(TRunId run, TRunState state, const std::string& reason, bool keepValues) {
    connection_->Write([&] {
        QSqlQuery update = connection_->Exec(
            QStringLiteral("UPDATE runs SET state = ?, finished_at = ?, reason = ? WHERE id = ? "
                           "AND state = 'reserved'"),
            {QString::fromLatin1(RunStateName(state)), Now(), QString::fromStdString(reason), run});
        const std::optional<TRunSummary> summary = FindRun(run);
        if (!summary) throw ELedgerError(ELedgerError::TKind::BadRequest, NoRun(run));
        if (update.numRowsAffected() != 1)
            throw ELedgerError(ELedgerError::TKind::BadRequest,
                               "Run " + std::to_string(run) + " is " +
                                   RunStateName(summary->State) + " already.");
        // Values that never reached a printer go back, unless a shared series has moved past
        // them.
        if (!keepValues && !summary->FromSeries)
            connection_->Exec(QStringLiteral("UPDATE labels SET taken = 0 WHERE run_id = ?"),
                              {run});
    });
}

// Like Finish, but the labels stay taken. The lookup happens only when no row changed, to tell a
// missing run from one already finished.
void TLedger::MarkPrinted(TRunId run, std::int32_t pages, const std::string& printJob) {
    connection_->Write([&] {
        QSqlQuery update = connection_->Exec(
            QStringLiteral("UPDATE runs SET state = 'printed', finished_at = ?, pages = ?, "
                           "print_job = ? WHERE id = ? AND state = 'reserved'"),
            {Now(), pages, QString::fromStdString(printJob), run});
        if (update.numRowsAffected() == 1) return;
        const std::optional<TRunSummary> summary = FindRun(run);
        if (!summary) throw ELedgerError(ELedgerError::TKind::BadRequest, NoRun(run));
        throw ELedgerError(ELedgerError::TKind::BadRequest, "Run " + std::to_string(run) + " is " +
                                                                RunStateName(summary->State) +
                                                                " already.");
    });
}

void TLedger::MarkFailed(TRunId run, const std::string& reason, bool keepValues) {
    Finish(run, TRunState::Failed, reason, keepValues);
}

void TLedger::MarkCancelled(TRunId run, const std::string& reason, bool keepValues) {
    Finish(run, TRunState::Cancelled, reason, keepValues);
}

// A reprint inserts no labels rows and is stored with checked 0. It records first_position and
// label_count, and Run later reads that range from the original. For example, an original with 10
// labels and First 3, Last 5 gives label_count 3, first_position 3, and first and last values
// taken from positions 3 and 5.
TRunId TLedger::RecordReprint(const TReprintRequest& request) {
    return connection_->Write([&] {
        const std::optional<TRunSummary> original = FindRun(request.Original);
        if (!original) throw ELedgerError(ELedgerError::TKind::BadRequest, NoRun(request.Original));
        if (original->Kind == TRunKind::Reprint)
            throw ELedgerError(ELedgerError::TKind::BadRequest,
                               "Run " + std::to_string(original->Id) +
                                   " is a reprint; reprint its original run " +
                                   std::to_string(original->Original.value_or(0)) + ".");
        if (request.First < 1 || request.Last < request.First || request.Last > original->Labels)
            throw ELedgerError(ELedgerError::TKind::BadRequest,
                               "Run " + std::to_string(original->Id) + " has labels 1 to " +
                                   std::to_string(original->Labels) + "; " +
                                   std::to_string(request.First) + " to " +
                                   std::to_string(request.Last) + " are not among them.");
        auto valueAt = [&](std::int64_t position) {
            QSqlQuery row = connection_->Exec(
                QStringLiteral("SELECT value FROM labels WHERE run_id = ? AND position = ?"),
                {original->Id, qint64(position)});
            // A position with no labels row gives a NULL typed as bytes.
            return row.next() ? row.value(0) : QVariant(QMetaType::fromType<QByteArray>());
        };
        QSqlQuery insert = connection_->Exec(
            QStringLiteral(
                "INSERT INTO runs (kind, state, reserved_at, user_name, host, target, symbology, "
                "prefix, length, increment, first_value, last_value, label_count, pages, checked, "
                "original_run, first_position) VALUES ('reprint', 'reserved', ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, 0, ?, ?) RETURNING id"),
            {Now(), UserOf(request.User), HostOf(request.Host),
             QString::fromStdString(request.Target),
             QString::fromStdString(original->Series.Symbology), Bytes(original->Series.Prefix),
             original->Series.Length, original->Series.Increment, valueAt(request.First),
             valueAt(request.Last), qint64(request.Last - request.First + 1), request.Pages,
             original->Id, qint64(request.First)});
        insert.next();
        return TRunId(insert.value(0).toLongLong());
    });
}

// Newest runs first. A negative count becomes 0, and LIMIT 0 gives an empty list.
std::vector<TRunSummary> TLedger::History(int count) {
    return connection_->Read([&] {
        std::vector<TRunSummary> runs;
        QSqlQuery rows = connection_->Exec(
            QStringLiteral("SELECT %1 FROM runs ORDER BY id DESC LIMIT ?").arg(RunColumns),
            {std::max(count, 0)});
        while (rows.next())
            runs.push_back(ReadSummary(rows));
        return runs;
    });
}

// Every run still reserved, oldest first.
std::vector<TRunSummary> TLedger::OpenRuns() {
    return connection_->Read([&] {
        std::vector<TRunSummary> runs;
        QSqlQuery rows = connection_->Exec(
            QStringLiteral("SELECT %1 FROM runs WHERE state = 'reserved' ORDER BY id")
                .arg(RunColumns));
        while (rows.next())
            runs.push_back(ReadSummary(rows));
        return runs;
    });
}

// For a print run, the holder is the run itself and its labels are positions 1 to Labels. For a
// reprint, the holder is the original and the range starts at first_position. For example,
// first_position 3 with Labels 3 reads the original's positions 3 to 5. The job bytes also come
// from the holder.
TRunDetails TLedger::Run(TRunId run) {
    return connection_->Read([&] {
        QSqlQuery row = connection_->Exec(
            QStringLiteral("SELECT %1 FROM runs WHERE id = ?").arg(RunColumns), {run});
        if (!row.next()) throw ELedgerError(ELedgerError::TKind::BadRequest, NoRun(run));
        TRunDetails details;
        details.Summary = ReadSummary(row);
        details.Next = ReadPosition(row, 22);
        // A reprint prints its original's job and a range of its original's values.
        const TRunId holder = details.Summary.Original.value_or(run);
        const qint64 first = details.Summary.Original ? row.value(21).toLongLong() : 1;
        const qint64 last = first + details.Summary.Labels - 1;
        QSqlQuery job =
            connection_->Exec(QStringLiteral("SELECT job FROM runs WHERE id = ?"), {holder});
        if (job.next()) details.JobBytes = StdBytes(job.value(0));
        QSqlQuery values = connection_->Exec(
            QStringLiteral("SELECT value FROM labels WHERE run_id = ? AND position BETWEEN ? AND "
                           "? ORDER BY position"),
            {holder, first, last});
        while (values.next())
            details.Values.push_back(StdBytes(values.value(0)));
        return details;
    });
}

// The series row's position comes first. Failing that, the position comes from the newest print
// run that is reserved or printed and records a next position under the same key. With neither,
// there is no position.
std::optional<TSeriesPosition> TLedger::Continuation(const TSeriesKey& key) {
    return connection_->Read([&]() -> std::optional<TSeriesPosition> {
        QSqlQuery series = connection_->Exec(
            QStringLiteral("SELECT next_prefix, next_counter FROM series WHERE %1")
                .arg(SeriesWhere),
            SeriesValues(key));
        if (series.next()) return ReadPosition(series, 0);
        QSqlQuery latest = connection_->Exec(
            QStringLiteral("SELECT next_prefix, next_counter FROM runs WHERE kind = 'print' AND "
                           "state IN ('reserved', 'printed') AND next_prefix IS NOT NULL AND %1 "
                           "ORDER BY id DESC LIMIT 1")
                .arg(SeriesWhere),
            SeriesValues(key));
        if (latest.next()) return ReadPosition(latest, 0);
        return std::nullopt;
    });
}

// All series with the job's symbology, length and increment, ordered by prefix. Each Key copies
// the shape with its own stored prefix, and Next is the series' current position. This is the list
// that SeriesKeyOf searches for a job's series.
std::vector<TSeriesStanding> TLedger::SeriesOfShape(const TSeriesKey& shape) {
    return connection_->Read([&] {
        std::vector<TSeriesStanding> found;
        QSqlQuery rows = connection_->Exec(
            QStringLiteral("SELECT prefix, next_prefix, next_counter FROM series WHERE symbology "
                           "= ? AND length = ? AND increment = ? ORDER BY prefix"),
            {QString::fromStdString(shape.Symbology), shape.Length, shape.Increment});
        while (rows.next()) {
            TSeriesStanding series;
            series.Key = shape;
            series.Key.Prefix = StdBytes(rows.value(0));
            series.Next = *ReadPosition(rows, 1);
            found.push_back(std::move(series));
        }
        return found;
    });
}
