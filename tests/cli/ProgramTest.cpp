// qubrin-cli without a sub-command, or with one it does not know.
#include "CliRun.h"

#include <gtest/gtest.h>

namespace {

TEST(Program, UsageListsEverySubCommand) {
    struct Case {
        QStringList args;
        int status;
        // Chooses which stream holds the usage: true reads run.out, false reads run.err, so a bare
        // call with no arguments is checked on standard error.
        bool onStdout;
    };
    const Case cases[] = {{{"--help"}, 0, true}, {{"help"}, 0, true}, {{}, 2, false}};
    for (const Case& c : cases) {
        // SCOPED_TRACE tags each failure with the joined arguments, so the empty-argument case
        // shows up as an empty trace.
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, c.status);
        const std::string& usage = c.onStdout ? run.out : run.err;
        EXPECT_TRUE(usage.starts_with("usage:")) << usage;
        // find is a substring search, so each entry only needs to appear somewhere in the usage
        // text, in any order; the trailing space after "encode" requires something to follow that
        // word.
        for (const char* command :
             {"qubrin-cli encode ", "qubrin-cli job show", "qubrin-cli job set",
              "qubrin-cli values", "qubrin-cli preview", "qubrin-cli print"})
            EXPECT_NE(usage.find(command), std::string::npos) << command;
    }
}

// A bare "job", or "job" followed by a word other than show or set, is refused with status 2, one
// error beginning "qubrin-cli", and nothing on standard output.
TEST(Program, JobNeedsShowOrSet) {
    for (const QStringList& args : {QStringList{"job"}, QStringList{"job", "edit"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with("qubrin-cli")) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

} // namespace

namespace {

// Every sub-command answers --help with its usage on standard output and status 0, wherever
// the option stands; bad arguments, an empty file name among them, give status 2, one line
// that begins with "qubrin-cli", and nothing written.
TEST(Program, HelpAndBadArgumentsOfEverySubCommand) {
    struct Case {
        QStringList args;
        int status;
        // Compared with starts_with, so a prefix is enough: "qubrin-cli print: --config needs"
        // checks only the start of that message.
        const char* usage; // the usage line that --help prints, or the start of the error
    };
    // Cases such as {"values", "--bogus", "--help"} require --help to win even when an unknown
    // option comes before it.
    const Case cases[] = {
        {{"encode", "--help"}, 0, "usage: qubrin-cli encode "},
        {{"encode", "--type", "EAN13", "-h"}, 0, "usage: qubrin-cli encode "},
        {{"job", "--help"}, 0, "usage: qubrin-cli job show"},
        {{"job", "show", "--help"}, 0, "usage: qubrin-cli job show [--config FILE]\n"},
        {{"job", "set", "--help"}, 0, "usage: qubrin-cli job set [--config FILE] NAME=VALUE"},
        {{"job", "set", "increment=2", "-h"}, 0, "usage: qubrin-cli job set "},
        {{"values", "--help"}, 0, "usage: qubrin-cli values "},
        {{"values", "--bogus", "--help"}, 0, "usage: qubrin-cli values "},
        {{"preview", "--help"}, 0, "usage: qubrin-cli preview "},
        {{"print", "--help"}, 0, "usage: qubrin-cli print "},
        {{"print", "--pdf", "x.pdf", "--help"}, 0, "usage: qubrin-cli print "},
        // An empty or folder-only file name, of every file option of every sub-command.
        {{"print", "--pdf", ""}, 2, "qubrin-cli print: --pdf needs a file name"},
        {{"print", "--pdf="}, 2, "qubrin-cli print: --pdf needs a file name"},
        {{"print", "--pdf", "out/"}, 2, "qubrin-cli print: --pdf needs a file name"},
        {{"print", "--config", "", "--pdf", "x.pdf"}, 2, "qubrin-cli print: --config needs"},
        {{"job", "show", "--config", ""}, 2, "qubrin-cli job show: --config needs a file name"},
        {{"job", "set", "--config", "", "increment=2"}, 2, "qubrin-cli job set: --config needs"},
        {{"job", "set", "--config="}, 2, "qubrin-cli job set: --config needs"},
        {{"values", "--config", ""}, 2, "qubrin-cli values: --config needs a file name"},
        {{"preview", "--config", ""}, 2, "qubrin-cli preview: --config needs a file name"},
        {{"preview", "--out", ""}, 2, "qubrin-cli preview: --out needs a file name"},
        {{"preview", "--picture", ""}, 2, "qubrin-cli preview: --picture needs a file name"},
        {{"encode", "--type", "EAN13", "--text", "1", "--out", ""},
         2,
         "qubrin-cli encode: --out needs a file name"},
        {{"values", "--count"}, 2, "qubrin-cli values: --count needs a value"},
        {{"values", "extra"}, 2, "qubrin-cli values: unexpected argument 'extra'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // A fresh Scratch for each case, so the empty-folder check at the end sees only what this
        // one run left.
        Scratch s;
        const CliRun run = s.Run(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.status == 0) {
            // For help, the usage must lead standard output and standard error must stay empty.
            EXPECT_TRUE(run.out.starts_with(c.usage)) << run.out;
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_TRUE(run.err.starts_with(c.usage)) << run.err;
            // Exactly one line means the error is not followed by a usage text or a second
            // message.
            EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
            EXPECT_EQ(run.out, "");
        }
        // AllEntries together with Hidden counts dot-files too, so even a hidden file written by a
        // help request or a refused run fails the case.
        EXPECT_TRUE(
            QDir(s.dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << "something was written";
    }
}

} // namespace
