// The window's Print on real CUPS queues of the tests' own: the job goes whole to the printer
// whose name the list shows, or nowhere. A cancelled run, a printer that refuses jobs and a
// printer that has gone away send nothing and leave the numbering where it was; a printer added
// since the window opened does not receive a job meant for another; the choice is remembered by
// name.
#include "WindowTestSupport.h"

#include "JobFile.h"
#include "TestQueue.h"

#include <QLineEdit>

#include <functional>

namespace {

using PrintQueue = WindowTest;

QString Name(const TestQueue& queue) {
    return QString::fromStdString(queue.Name());
}

void ExpectNothingPrinted(const TestQueue& queue) {
    EXPECT_FALSE(queue.WaitForPrinted(std::chrono::seconds(3)));
    EXPECT_EQ(queue.AllJobs(), "");
}

TEST_F(PrintQueue, ACancelledRunSendsNothing) {
    TestQueue queue("cancel");
    REQUIRE_QUEUE(queue);
    auto form = Open();
    Choose(*form, "printer", Name(queue));
    Find<QLineEdit>(*form, "pageNo")->setText("30");
    Find<QLineEdit>(*form, "value")->setText("501");
    user.cancelAtPage = 12;
    Click(*form, "print");
    EXPECT_EQ(user.information,
              std::vector<QString>{"The print run was cancelled; nothing was printed."});
    EXPECT_TRUE(user.errors.empty());
    EXPECT_EQ(user.progress.back(), (std::pair<int, int>{12, 30}));
    EXPECT_EQ(Find<QLineEdit>(*form, "value")->text(), "501");
    // The preview shows the first sheet of the job as it stands.
    EXPECT_EQ(form->Job().Settings.initialValue, 501);
    ExpectNothingPrinted(queue);
    form->close();
    EXPECT_EQ(ReadJobFile("Qubrin.cfg").Record.initialValue, 501);
}

TEST_F(PrintQueue, APrinterThatRefusesJobsIsReportedWithItsReason) {
    for (const QueueRefusal& c : QueueRefusals) {
        SCOPED_TRACE(c.why);
        TestQueue queue("refusing");
        REQUIRE_QUEUE(queue);
        user.errors.clear();
        auto form = Open();
        Choose(*form, "printer", Name(queue));
        Find<QLineEdit>(*form, "value")->setText("34");
        c.refuse(queue);
        Click(*form, "print");
        EXPECT_EQ(user.errors, std::vector<QString>{"The printer \"" + Name(queue) + c.message});
        EXPECT_EQ(Find<QLineEdit>(*form, "value")->text(), "34");
        ExpectNothingPrinted(queue);
    }
}

TEST_F(PrintQueue, TheJobGoesToThePrinterWhoseNameIsShown) {
    TestQueue chosen("b-chosen");
    REQUIRE_QUEUE(chosen);
    auto form = Open();
    Choose(*form, "printer", Name(chosen));
    // A printer added now comes before the chosen one in the system's list.
    TestQueue added("a-added");
    REQUIRE_QUEUE(added);
    Click(*form, "print");
    EXPECT_TRUE(user.errors.empty()) << (user.errors.empty() ? "" : user.errors[0].toStdString());
    EXPECT_TRUE(chosen.WaitForPrinted(std::chrono::seconds(60))) << chosen.AllJobs();
    EXPECT_EQ(added.AllJobs(), "");
    EXPECT_TRUE(added.Printed().empty());
    EXPECT_EQ(Find<QLineEdit>(*form, "value")->text(), "31");

    // Opening the list reads the system's printers again; the choice stays by its name.
    auto* list = Find<QComboBox>(*form, "printer");
    list->showPopup();
    EXPECT_GE(list->findText(Name(added)), 0);
    EXPECT_EQ(list->currentText(), Name(chosen));
    list->hidePopup();

    // The choice is remembered by name: a new window shows it, wherever it is in the list now.
    form->close();
    auto again = Open();
    EXPECT_EQ(Find<QComboBox>(*again, "printer")->currentText(), Name(chosen));

    // A printer that has gone away is reported by its name; nothing is printed.
    chosen.Remove();
    Click(*again, "print");
    EXPECT_EQ(user.errors,
              std::vector<QString>{"The printer \"" + Name(chosen) + "\" is not available."});
    EXPECT_EQ(Find<QLineEdit>(*again, "value")->text(), "31");
    EXPECT_EQ(added.AllJobs(), "");
}

} // namespace
