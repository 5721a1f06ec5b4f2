#pragma once
// One Qt SQL connection to a ledger, SQLite or PostgreSQL: opening and reopening, statements,
// transactions with retry, and the translation of database errors into the ledger's messages.
// Used by one thread at a time.
#include "LedgerLocation.h"
#include "LedgerTypes.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <type_traits>

struct TLedgerOptions {
    int BusyTimeoutMs = 5000; // SQLite: how long to wait for another program's write
    int ConnectTimeoutS = 10; // PostgreSQL: how long to wait for the server
};

// A constraint refused a change (a taken value, in practice). Callers that expect it find out
// which values; anywhere else it reaches the user as a plain failure.
class ELedgerConstraint : public ELedgerError {
public:
    using ELedgerError::ELedgerError;
};

class TLedgerConnection {
public:
    enum class TDialect { Sqlite, Postgres };

    TLedgerConnection(TLedgerLocation location, TLedgerOptions options);
    ~TLedgerConnection();
    TLedgerConnection(const TLedgerConnection&) = delete;
    TLedgerConnection& operator=(const TLedgerConnection&) = delete;

    TDialect Dialect() const { return dialect_; }
    bool IsPostgres() const { return dialect_ == TDialect::Postgres; }
    const TLedgerLocation& Location() const { return location_; }

    // Opens the connection, or opens it again after the server was lost. True when it was
    // (re)opened just now.
    bool EnsureOpen();

    QSqlQuery Prepare(const QString& sql);
    void Exec(QSqlQuery& query);
    QSqlQuery Exec(const QString& sql, const QVariantList& values = {});

    // Runs body in one transaction (SQLite: taking the write lock at once) and commits; rolls
    // back on any exception and rethrows it. Serialisation failures and deadlocks of PostgreSQL
    // start the body again.
    template <class TBody> auto Write(TBody&& body) {
        for (int attempt = 1;; ++attempt) {
            Begin(true);
            try {
                if constexpr (std::is_void_v<decltype(body())>) {
                    body();
                    Commit();
                    return;
                } else {
                    auto result = body();
                    Commit();
                    return result;
                }
            } catch (const ERetry&) {
                Rollback();
                if (attempt == 5) throw ELedgerError(ELedgerError::TKind::Failed, retryMessage_);
            } catch (...) {
                Rollback();
                throw;
            }
        }
    }

    // A consistent read of several statements.
    template <class TBody> auto Read(TBody&& body) {
        Begin(false);
        try {
            if constexpr (std::is_void_v<decltype(body())>) {
                body();
                Commit();
            } else {
                auto result = body();
                Commit();
                return result;
            }
        } catch (const ERetry&) {
            Rollback();
            throw ELedgerError(ELedgerError::TKind::Failed, retryMessage_);
        } catch (...) {
            Rollback();
            throw;
        }
    }

    [[noreturn]] void Fail(const QSqlError& error);
    QSqlQuery SwitchToWriteAheadLog();

private:
    struct ERetry {};

    void Open();
    void Close();
    void Begin(bool write);
    void Commit();
    void Rollback();

    TLedgerLocation location_;
    TLedgerOptions options_;
    TDialect dialect_;
    QString name_;
    std::string shown_; // the location in messages
    bool open_ = false;
    bool inTransaction_ = false;
    std::string retryMessage_;
};

inline QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}
inline std::string StdBytes(const QVariant& value) {
    const QByteArray bytes = value.toByteArray();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}
