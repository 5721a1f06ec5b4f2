// The window and the print ledger: a numbering that the ledger holds further along than the job
// file (a run printed, its continuation never saved) is offered at start; a print of values
// printed before asks whether to print them again as a reprint.
#include "WindowTestSupport.h"

#include "JobFile.h"
#include "Ledger.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <cstdlib>

namespace {

using LedgerWindow = WindowTest;

std::vector<std::string> Values(int first, int count) {
    std::vector<std::string> values;
    for (int i = first; i < first + count; ++i) {
        std::string digits = std::to_string(i);
        values.push_back("VORDA-" + std::string(4 - digits.size(), '0') + digits);
    }
    return values;
}

// The default job on disk, as the window saves it when it closes.
void SaveDefaultJob(const std::function<std::unique_ptr<TBarCodeForm>()>& open) {
    auto form = open();
    form->close();
}

TEST_F(LedgerWindow, StartOffersTheLedgersContinuation) {
    struct Case {
        const char* why;
        bool answer;
        const char* value; // the Initial Value box afterwards
    } cases[] = {
        {"the user continues where the ledger stands", true, "31"},
        {"the user keeps the job file's numbering", false, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove(JobFileName);
        SaveDefaultJob([this] { return Open(); });
        user.questions.clear();
        {
            TLedger ledger(std::getenv("QUBRIN_LEDGER"));
            TRunRequest run;
            run.Series = {"Code 128", "VORDA-", 4, 1};
            run.Values = Values(1 + 30 * int(&c - cases), 30);
            run.Next = {"VORDA-", 31};
            run.Target = "QubrinPDF";
            ledger.ReserveRun(run); // killed after the hand-over: never marked, never saved
        }
        user.questionAnswers = {c.answer};
        auto form = Open();
        ASSERT_EQ(user.questions.size(), 1u);
        EXPECT_TRUE(user.questions[0].contains("Initial Value 31"))
            << user.questions[0].toStdString();
        EXPECT_EQ(Find<QLineEdit>(*form, "value")->text(), c.value);
        user.questions.clear();
        form->close();
        // Continued once, the window does not ask again.
        if (c.answer) {
            auto again = Open();
            EXPECT_TRUE(user.questions.empty());
            again->close();
        }
        std::filesystem::remove(std::getenv("QUBRIN_LEDGER"));
    }
}

// Values printed before: the window asks, and prints them only as a reprint.
TEST_F(LedgerWindow, ValuesPrintedBeforeAreReprintedOnlyWhenTheUserSaysSo) {
    SaveDefaultJob([this] { return Open(); });
    {
        TLedger ledger(std::getenv("QUBRIN_LEDGER"));
        TRunRequest run;
        run.Series = {"Code 128", "VORDA-", 4, 1};
        run.Values = Values(1, 30);
        run.Next = {"VORDA-", 31};
        run.Target = "QubrinPDF";
        ledger.MarkPrinted(ledger.ReserveRun(run), 1);
    }
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "yes" : "no");
        const QString pdf = InScratch(answer ? "yes.pdf" : "no.pdf");
        user.questions.clear();
        user.questionAnswers = {false, answer}; // the ledger's continuation is not taken
        auto form = Open();
        Choose(*form, "printer", "PDF file");
        user.fileAnswers = {pdf};
        Click(*form, "print");
        ASSERT_EQ(user.questions.size(), 2u);
        EXPECT_TRUE(user.questions[1].startsWith("VORDA-0001 to VORDA-0030 were printed on "))
            << user.questions[1].toStdString();
        EXPECT_EQ(QFile::exists(pdf), answer);
        EXPECT_EQ(Find<QLineEdit>(*form, "value")->text(), answer ? "31" : "1");
        // A printed run's continuation is in the job file at once, not only when the window
        // closes: a crash now loses nothing.
        EXPECT_EQ(ReadJobFile(JobFileName).Record.initialValue, answer ? 31 : 1);
        form->close();
    }
    TLedger ledger(std::getenv("QUBRIN_LEDGER"));
    const std::vector<TRunSummary> history = ledger.History(5);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].Kind, TRunKind::Reprint);
    EXPECT_EQ(history[0].State, TRunState::Printed);
    EXPECT_EQ(history[0].Original, std::optional<TRunId>(history[1].Id));
}

// The History button lists the runs; a range of one is reprinted on the chosen printer without
// moving the numbering, and recorded as a reprint.
TEST_F(LedgerWindow, HistoryReprintsARangeWithoutMovingTheNumbering) {
    auto form = Open();
    Choose(*form, "printer", "PDF file");
    Find<QLineEdit>(*form, "pageNo")->setText("2");
    user.fileAnswers = {InScratch("run.pdf")};
    Click(*form, "print");
    ASSERT_EQ(Find<QLineEdit>(*form, "value")->text(), "61");
    const QByteArray jobBefore = [] {
        QFile file(JobFileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    QStringList listed;
    user.fileAnswers = {InScratch("again.pdf")};
    user.onModal = [&](QDialog& dialog) {
        dialog.show();
        auto* table = Find<QTableWidget>(dialog, "runs");
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount(), 1);
        for (int column = 0; column < table->columnCount(); ++column)
            listed << table->item(0, column)->text();
        Find<QLineEdit>(dialog, "from")->setText("VORDA-0012");
        Find<QLineEdit>(dialog, "to")->setText("VORDA-0040");
        Find<QComboBox>(dialog, "reprintPrinter")->setCurrentText("PDF file");
        if (const char* shot = std::getenv("QUBRIN_HISTORY_SCREENSHOT")) dialog.grab().save(shot);
        Click(dialog, "reprint");
        dialog.reject();
    };
    Click(*form, "history");
    ASSERT_EQ(listed.size(), 7);
    EXPECT_EQ(listed[3], "VORDA-0001 to VORDA-0060");
    EXPECT_EQ(listed[4], "60");
    EXPECT_EQ(listed[6], "printed");
    EXPECT_TRUE(QFile::exists(InScratch("again.pdf")));
    EXPECT_TRUE(user.errors.empty()) << user.errors[0].toStdString();
    EXPECT_EQ(Find<QLineEdit>(*form, "value")->text(), "61");
    QFile job(JobFileName);
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    EXPECT_EQ(job.readAll(), jobBefore);

    TLedger ledger(std::getenv("QUBRIN_LEDGER"));
    const std::vector<TRunSummary> history = ledger.History(5);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].Kind, TRunKind::Reprint);
    EXPECT_EQ(history[0].FirstValue, "VORDA-0012");
    EXPECT_EQ(history[0].LastValue, "VORDA-0040");
    EXPECT_EQ(history[0].Labels, 29);
    EXPECT_EQ(ledger.Continuation({"Code 128", "VORDA-", 4, 1}),
              std::optional<TSeriesPosition>(TSeriesPosition{"VORDA-", 61}));
}

} // namespace
