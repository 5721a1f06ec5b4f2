// Where the ledger lives: the default file, the environment, the command line, and URLs.
#include "LedgerLocation.h"
#include "LedgerTypes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets an environment variable for one scope and puts the old value back.
class TScopedVariable {
public:
    // The old value is copied before anything is changed, so the destructor can restore it. A null
    // value unsets the variable instead of setting it to an empty string, which lets the tests
    // tell an unset variable from an empty one.
    TScopedVariable(const char* name, const char* value) : name_(name) {
        // The pointer from getenv may not survive the setenv below, so the old value is copied
        // into a string straight away.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Nested scopes unwind innermost first, so each object restores the value that the enclosing
    // scope had set.
    ~TScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the caller's pointer is kept, so the name must outlive the object; every caller here
    // passes a string literal.
    const char* name_;
    // An empty optional means the variable was unset, so the destructor unsets it again instead of
    // leaving it as "".
    std::optional<std::string> old_;
};

} // namespace

// HOME is pinned so the fallback path below is known whatever the machine's environment holds.
TEST(LedgerLocation, TheDefaultFileFollowsXdgDataHome) {
    TScopedVariable home("HOME", "/home/ann");
    {
        TScopedVariable xdg("XDG_DATA_HOME", "/data/ann");
        EXPECT_EQ(DefaultLedgerPath(), "/data/ann/qubrin/ledger.sqlite");
    }
    {
        // With XDG_DATA_HOME unset, the data directory falls back to .local/share under HOME, and
        // the qubrin folder and file name are appended to that.
        TScopedVariable xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DefaultLedgerPath(), "/home/ann/.local/share/qubrin/ledger.sqlite");
    }
    {
        // A relative XDG_DATA_HOME is ignored and gives the same fallback as an unset one.
        TScopedVariable xdg("XDG_DATA_HOME", "relative/data"); // invalid by the XDG rules
        EXPECT_EQ(DefaultLedgerPath(), "/home/ann/.local/share/qubrin/ledger.sqlite");
    }
}

TEST(LedgerLocation, TheCommandLineComesBeforeTheEnvironmentBeforeTheDefault) {
    TScopedVariable xdg("XDG_DATA_HOME", "/data/ann");
    {
        TScopedVariable variable("QUBRIN_LEDGER", "postgresql://ann@db/labels");
        // A non-empty argument wins even when QUBRIN_LEDGER is set.
        EXPECT_EQ(ChosenLedgerLocation("/tmp/x.sqlite"), "/tmp/x.sqlite");
        // An empty argument counts as no argument, so the environment variable is used.
        EXPECT_EQ(ChosenLedgerLocation(""), "postgresql://ann@db/labels");
    }
    // Declared after the inner scope has restored the variable: an empty QUBRIN_LEDGER counts as
    // unset, so the default path under XDG_DATA_HOME is chosen.
    TScopedVariable empty("QUBRIN_LEDGER", "");
    EXPECT_EQ(ChosenLedgerLocation(""), "/data/ann/qubrin/ledger.sqlite");
}

// Fields that do not apply to a kind are expected empty, and Port is 0 when the URL gives none. A
// leading "~" is expanded from HOME and ".." is collapsed, and for the socket case Host comes from
// the query while Display drops the query.
TEST(LedgerLocation, PathsAndUrlsAreRead) {
    TScopedVariable home("HOME", "/home/ann");
    struct TCase {
        const char* text;
        TLedgerLocation::TKind kind;
        const char* path;
        const char* user;
        const char* host;
        int port;
        const char* database;
        const char* display;
    } cases[] = {
        {"/var/lib/qubrin/ledger.sqlite", TLedgerLocation::TKind::SqliteFile,
         "/var/lib/qubrin/ledger.sqlite", "", "", 0, "", "/var/lib/qubrin/ledger.sqlite"},
        {"~/labels/../ledger.sqlite", TLedgerLocation::TKind::SqliteFile, "/home/ann/ledger.sqlite",
         "", "", 0, "", "/home/ann/ledger.sqlite"},
        {"postgresql://qubrin@db.example.com:5433/labels", TLedgerLocation::TKind::Postgres, "",
         "qubrin", "db.example.com", 5433, "labels",
         "postgresql://qubrin@db.example.com:5433/labels"},
        {"postgres://qubrin@db/labels", TLedgerLocation::TKind::Postgres, "", "qubrin", "db", 0,
         "labels", "postgres://qubrin@db/labels"},
        // A Unix socket folder, as libpq takes it.
        {"postgresql://ann@/labels?host=/run/postgresql&port=5433",
         TLedgerLocation::TKind::Postgres, "", "ann", "/run/postgresql", 5433, "labels",
         "postgresql://ann@/labels"},
    };
    for (const TCase& c : cases) {
        // Each failure message names the input text, so one failing case can be found among the
        // others.
        SCOPED_TRACE(c.text);
        const TLedgerLocation location = ParseLedgerLocation(c.text);
        EXPECT_EQ(location.Kind, c.kind);
        EXPECT_EQ(location.Path, c.path);
        EXPECT_EQ(location.User, c.user);
        EXPECT_EQ(location.Host, c.host);
        EXPECT_EQ(location.Port, c.port);
        EXPECT_EQ(location.Database, c.database);
        EXPECT_EQ(location.Display, c.display);
    }
    // Query options other than host and port are kept in their given order, joined with ';'.
    EXPECT_EQ(ParseLedgerLocation("postgresql://a@h/d?sslmode=require&connect_timeout=3").Options,
              "sslmode=require;connect_timeout=3");
}

TEST(LedgerLocation, APasswordOrAnotherSchemeIsRefused) {
    struct TCase {
        const char* text;
        const char* message;
    } cases[] = {
        {"postgresql://ann:secret@db/labels",
         "The ledger location 'postgresql://ann:secret@db/labels' cannot be used: a password does "
         "not belong in the URL; put it in ~/.pgpass or the file that PGPASSFILE names."},
        {"postgresql://ann@db/labels?password=secret",
         "The ledger location 'postgresql://ann@db/labels?password=secret' cannot be used: a "
         "password does not belong in the URL; put it in ~/.pgpass or the file that PGPASSFILE "
         "names."},
        {"mysql://ann@db/labels",
         "The ledger location 'mysql://ann@db/labels' cannot be used: only files and "
         "postgresql:// URLs are ledgers."},
        {"", "The ledger location '' cannot be used: it is empty."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        // ADD_FAILURE is used rather than FAIL so the remaining cases still run after one that is
        // not refused.
        try {
            ParseLedgerLocation(c.text);
            ADD_FAILURE() << "not refused";
        } catch (const ELedgerError& error) {
            // Every refusal is a BadRequest whose message quotes the input, even when the input is
            // empty.
            EXPECT_EQ(error.Kind(), ELedgerError::TKind::BadRequest);
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}
