#include "LedgerLocation.h"

#include "LedgerText.h"
#include "LedgerTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

// HOME wins when it is set and not empty, then this user's entry in the password database, then
// the root folder.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

[[noreturn]] void BadLocation(const std::string& text, const std::string& why) {
    throw ELedgerError(ELedgerError::TKind::BadRequest,
                       "The ledger location '" + LedgerText(text) + "' cannot be used: " + why);
}

TLedgerLocation ParsePostgresUrl(const std::string& text) {
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    if (!url.isValid()) BadLocation(text, LedgerText(url.errorString()) + ".");
    if (!url.password().isEmpty())
        BadLocation(text, "a password does not belong in the URL; put it in ~/.pgpass or the file "
                          "that PGPASSFILE names.");
    TLedgerLocation location;
    location.Kind = TLedgerLocation::TKind::Postgres;
    location.User = url.userName(QUrl::FullyDecoded).toStdString();
    location.Host = url.host(QUrl::FullyDecoded).toStdString();
    location.Port = url.port(0);
    QString database = url.path(QUrl::FullyDecoded);
    if (database.startsWith(u'/')) database.remove(0, 1);
    if (database.contains(u'/')) BadLocation(text, "the database name holds a '/'.");
    location.Database = database.toStdString();
    QStringList options;
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (key.compare(u"password", Qt::CaseInsensitive) == 0)
            BadLocation(text, "a password does not belong in the URL; put it in ~/.pgpass or the "
                              "file that PGPASSFILE names.");
        // libpq's way to name a socket folder or a port: postgresql:///labels?host=/run/postgresql
        if (key == u"host")
            location.Host = value.toStdString();
        else if (key == u"port")
            location.Port = value.toInt();
        else
            options << key + u'=' + value;
    }
    location.Options = options.join(u';').toStdString();
    // Shown without anything libpq would not need to find the server.
    QUrl shown = url;
    shown.setQuery(QString());
    location.Display = shown.toString().toStdString();
    return location;
}

} // namespace

TLedgerLocation ParseLedgerLocation(const std::string& text) {
    if (text.empty()) BadLocation(text, "it is empty.");
    // The two PostgreSQL schemes are tested before the general '://' check, so only they get past
    // it as URLs.
    if (text.starts_with("postgresql://") || text.starts_with("postgres://"))
        return ParsePostgresUrl(text);
    if (text.find("://") != std::string::npos)
        BadLocation(text, "only files and postgresql:// URLs are ledgers.");
    std::string path = text;
    // Only '~' and '~/...' are expanded: with HOME=/home/u, '~/l.sqlite' becomes /home/u/l.sqlite,
    // while '~other' stays a relative name.
    if (path == "~" || path.starts_with("~/")) path = HomeFolder() + path.substr(1);
    TLedgerLocation location;
    // A relative path is resolved against the current folder, and cleanPath folds '.' and '..', so
    // Path is always absolute.
    location.Path =
        QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath()).toStdString();
    location.Display = location.Path;
    return location;
}

std::string DefaultLedgerPath() {
    std::string dataHome;
    // The XDG rule: a relative path is invalid and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        dataHome = xdg;
    else
        dataHome = HomeFolder() + "/.local/share";
    // Example: XDG_DATA_HOME=/data gives /data/qubrin/ledger.sqlite; an unset value, or 'data',
    // gives $HOME/.local/share/qubrin/ledger.sqlite.
    return dataHome + "/qubrin/ledger.sqlite";
}

std::string ChosenLedgerLocation(const std::string& commandLineLedger) {
    // The text is returned unparsed; an empty command-line value or an empty variable falls
    // through to the next source.
    if (!commandLineLedger.empty()) return commandLineLedger;
    if (const char* variable = std::getenv("QUBRIN_LEDGER"); variable && *variable) return variable;
    return DefaultLedgerPath();
}
