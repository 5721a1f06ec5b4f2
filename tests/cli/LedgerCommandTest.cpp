// qubrin-cli and the print ledger: print records every run and refuses values printed before
// unless --reprint; history lists the runs; a ledger that cannot be opened prints nothing.
#include "CliRun.h"

#include <cstdlib>

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(LedgerCommand, ValuesPrintedBeforeArePrintedAgainOnlyAsAReprint) {
    Scratch s;
    ASSERT_EQ(s.Run({"print", "--pdf", "a.pdf"}).status, 0);
    EXPECT_EQ(s.Shown("initialValue"), "31");
    ASSERT_EQ(s.Set({"initialValue=21"}).status, 0);

    const CliRun refused = s.Run({"print", "--pdf", "b.pdf"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Contains(refused.err, "VORDA-0021 to VORDA-0030 were printed on ")) << refused.err;
    EXPECT_TRUE(Contains(refused.err, " (run 1, " + s.Path("a.pdf").toStdString() + ")."))
        << refused.err;
    EXPECT_TRUE(Contains(refused.err, "give --reprint")) << refused.err;
    EXPECT_FALSE(s.Exists("b.pdf"));
    EXPECT_EQ(s.Shown("initialValue"), "21");

    const CliRun reprint = s.Run({"print", "--pdf", "b.pdf", "--reprint"});
    ASSERT_EQ(reprint.status, 0) << reprint.err;
    EXPECT_EQ(s.Shown("initialValue"), "51");
    // VORDA-0021 to 0030 again, as a reprint of run 1; 0031 to 0050 are the run's own.
    const CliRun history = s.Run({"history", "--csv"});
    ASSERT_EQ(history.status, 0) << history.err;
    const std::vector<std::string> lines = Lines(history.out);
    ASSERT_EQ(lines.size(), 4u) << history.out;
    EXPECT_EQ(lines[0], "run,time,state,kind,target,first,last,labels,pages");
    const std::string b = s.Path("b.pdf").toStdString();
    EXPECT_TRUE(lines[1].starts_with("3,")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(",printed,print," + b + ",VORDA-0031,VORDA-0050,20,1"))
        << lines[1];
    EXPECT_TRUE(lines[2].ends_with(",printed,reprint," + b + ",VORDA-0021,VORDA-0030,10,0"))
        << lines[2];
    EXPECT_TRUE(lines[3].starts_with("1,")) << lines[3];

    const CliRun last = s.Run({"history", "--last", "1"});
    ASSERT_EQ(last.status, 0);
    ASSERT_EQ(Lines(last.out).size(), 1u) << last.out;
    EXPECT_TRUE(Contains(last.out, "VORDA-0031 to VORDA-0050  (20 labels, 1 page)")) << last.out;
}

// Jobs that print one value on every label on purpose are recorded, not refused.
TEST(LedgerCommand, ARepeatedValueIsRecordedButNotRefused) {
    Scratch s;
    ASSERT_EQ(s.Set({"increment=0"}).status, 0);
    for (const char* pdf : {"a.pdf", "b.pdf"})
        ASSERT_EQ(s.Run({"print", "--pdf", pdf}).status, 0);
    const CliRun history = s.Run({"history", "--csv"});
    EXPECT_EQ(Lines(history.out).size(), 3u) << history.out;
}

// A ledger that cannot be opened: nothing is printed and the job file stays as it was.
TEST(LedgerCommand, ALedgerThatCannotBeOpenedStopsTheRunBeforeAnythingIsPrinted) {
    struct Case {
        const char* why;
        const char* ledger; // in the scratch folder
        bool byOption;      // --ledger, else QUBRIN_LEDGER
        const char* told;
    } cases[] = {
        {"a damaged file, by --ledger", "damaged.sqlite", true, "damaged.sqlite"},
        {"a damaged file, by QUBRIN_LEDGER", "damaged.sqlite", false, "damaged.sqlite"},
        {"a folder in the ledger's place", "folder.sqlite", true, "folder.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Scratch s;
        QFile damaged(s.Path("damaged.sqlite"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(8192, 'x'));
        damaged.close();
        ASSERT_TRUE(QDir(s.dir.path()).mkdir("folder.sqlite"));
        const QString ledger = s.Path(c.ledger);
        const CliRun run = c.byOption ? s.Run({"print", "--pdf", "a.pdf", "--ledger", ledger})
                                      : s.Run({"print", "--pdf", "a.pdf"},
                                              {.environment = {{"QUBRIN_LEDGER", ledger}}});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(Contains(run.err, c.told)) << run.err;
        EXPECT_TRUE(Contains(run.err, "Nothing was printed")) << run.err;
        EXPECT_FALSE(s.Exists("a.pdf"));
        EXPECT_FALSE(s.Exists("Qubrin.cfg"));
    }
}

TEST(LedgerCommand, ReprintNamesWhatItCannotPrint) {
    Scratch s;
    ASSERT_EQ(s.Run({"print", "--pdf", "a.pdf"}).status, 0);
    const struct {
        QStringList args;
        int status;
        const char* told;
    } cases[] = {
        {{"reprint", "7", "--pdf", "r.pdf"}, 1, "holds no run 7."},
        {{"reprint", "1", "--from", "VORDA-0099", "--pdf", "r.pdf"},
         1,
         "VORDA-0099 is not among the values of run 1 (VORDA-0001 to VORDA-0030)."},
        {{"reprint", "1", "--from", "VORDA-0009", "--to", "VORDA-0003", "--pdf", "r.pdf"},
         1,
         "VORDA-0009 comes after VORDA-0003"},
        {{"reprint", "x", "--pdf", "r.pdf"}, 2, "is not a run's number"},
        {{"reprint", "1"}, 2, "give --printer NAME or --pdf FILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = s.Run(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(Contains(run.err, c.told)) << run.err;
        EXPECT_FALSE(s.Exists("r.pdf"));
    }
    EXPECT_EQ(s.Shown("initialValue"), "31");
}

// Programs that open a ledger not yet made, at the same moment, all open it: the first switch of
// a new file to the write-ahead log must not turn one of them away as "locked".
TEST(LedgerCommand, ProgramsOpeningANewLedgerAtOnceAllOpenIt) {
    Scratch s;
    for (int round = 0; round < 40; ++round) {
        const QString ledger = s.Path(QString("ledger-%1.sqlite").arg(round));
        QProcess programs[3];
        for (QProcess& program : programs)
            program.start(QUBRIN_CLI_PATH, {"history", "--ledger", ledger});
        for (QProcess& program : programs) {
            ASSERT_TRUE(program.waitForFinished(60'000));
            EXPECT_EQ(program.exitCode(), 0)
                << "round " << round << ": " << program.readAllStandardError().toStdString();
        }
    }
}

} // namespace
