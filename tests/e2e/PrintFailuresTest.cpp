// Print runs that must print nothing, through a real CUPS server on queues of the tests' own: a
// run stopped by a signal halfway through its pages, a queue that rejects jobs, a queue that is
// stopped, and queues that turn so while the run composes its pages. Each time the queue gets no
// job that prints, cups-pdf writes no file, and the job file keeps the numbering where it was.
#include "PrintedSheets.h"
#include "TestQueue.h"

#include "JobFile.h"
#include "JobReporter.h"
#include "LabelJob.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <fstream>
#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrintFailures : public ScratchTest {};

// A print queue that finishes its work: nothing it was given is printed a while later either.
void ExpectNothingPrinted(const TestQueue& queue) {
    EXPECT_FALSE(queue.WaitForPrinted(std::chrono::seconds(3)));
    EXPECT_EQ(queue.ActiveJobs(), "");
    EXPECT_EQ(queue.AllJobs(), ""); // not even a cancelled one
}

TEST_F(PrintFailures, ASignalHalfwayThroughTheRunPrintsNothing) {
    TestQueue queue("signal");
    REQUIRE_QUEUE(queue);
    const fs::path jobFile = folder / "Qubrin.cfg";
    ASSERT_NO_FATAL_FAILURE(WriteJobFile(jobFile, FormatNamed("Code 128"), 2000));
    const std::string before = Bytes(jobFile);
    // The run spools into the test's folder, where the test sees it grow.
    const fs::path spoolFolder = folder / "tmp";
    fs::create_directories(spoolFolder);

    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", QString::fromStdString(spoolFolder.string()));
        cli.setProcessEnvironment(environment);
        cli.start(QUBRIN_CLI_PATH, {"print", "--config", QString::fromStdString(jobFile.string()),
                                    "--printer", QString::fromStdString(queue.Name())});
        ASSERT_TRUE(cli.waitForStarted());
        // Halfway: the spool holds pages, and the run goes on.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto spoolSize = [&] {
            std::uintmax_t size = 0;
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(spoolFolder, error))
                if (entry.path().extension() == ".pdf") size += entry.file_size();
            return size;
        };
        while (spoolSize() < 1'000'000 && std::chrono::steady_clock::now() < end &&
               cli.state() == QProcess::Running)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(cli.state(), QProcess::Running) << cli.readAllStandardError().toStdString();
        ::kill(pid_t(cli.processId()), signal);
        ASSERT_TRUE(cli.waitForFinished(60'000));
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), 1);
        EXPECT_EQ(cli.readAllStandardError().toStdString(),
                  "The print run was cancelled; nothing was printed.\n");
        EXPECT_EQ(cli.readAllStandardOutput().toStdString(), "");
        EXPECT_EQ(Bytes(jobFile), before);
        EXPECT_EQ(spoolSize(), 0u); // the spool is gone with the run
        ExpectNothingPrinted(queue);
    }
}

TEST_F(PrintFailures, AQueueThatRefusesJobsGetsNone) {
    for (const QueueRefusal& c : QueueRefusals) {
        SCOPED_TRACE(c.why);
        TestQueue queue("refusing");
        REQUIRE_QUEUE(queue);
        c.refuse(queue);
        const fs::path jobFile = folder / "Qubrin.cfg";
        ASSERT_NO_FATAL_FAILURE(WriteJobFile(jobFile, FormatNamed("Code 128"), 2));
        const std::string before = Bytes(jobFile);
        const PrintOutcome outcome = PrintJobFile(jobFile, {queue.Name(), {}, 0});
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.messages,
                  "qubrin-cli exited with 1:\nThe printer \"" + queue.Name() + c.message + "\n");
        EXPECT_EQ(Bytes(jobFile), before);
        ExpectNothingPrinted(queue);
    }
}

TEST_F(PrintFailures, ALabelThatCannotBeEncodedSendsNothing) {
    TestQueue queue("encode");
    REQUIRE_QUEUE(queue);
    // Code 25 values are not checked for digits as a print run forms them: the check before the
    // first page finds the letter of the first label of three pages.
    LabelFormat letters = FormatNamed("Code 25");
    letters.initialString = "A1";
    const fs::path jobFile = folder / "Qubrin.cfg";
    ASSERT_NO_FATAL_FAILURE(WriteJobFile(jobFile, letters, 3));
    const std::string before = Bytes(jobFile);
    const PrintOutcome outcome = PrintJobFile(jobFile, {queue.Name(), {}, 0});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.messages, "qubrin-cli exited with 1:\nLabel 1 (page 1) cannot carry "
                                "\"A10001\": Code 25 has no \"A\". Nothing was printed.\n");
    EXPECT_EQ(Bytes(jobFile), before);
    ExpectNothingPrinted(queue);
}

// A reporter whose printer turns away from jobs while the run composes its pages: after the run
// has found it ready, before its pages are handed over.
struct TurningReporter : IJobReporter {
    std::function<void()> onFirstPage;
    std::vector<std::string> messages;
    void Information(const std::string& m) override { messages.push_back(m); }
    void Error(const std::string& m) override { messages.push_back(m); }
    void FocusInitialString() override {}
    bool PrintProgress(int pagesDone, int) override {
        if (pagesDone == 1 && onFirstPage) onFirstPage();
        return true;
    }
};

TEST_F(PrintFailures, AQueueThatTurnsAwayDuringTheRunPrintsNothing) {
    struct Case {
        const char* why;
        std::function<void(TestQueue&)> refuse;
        std::string start, end; // of the message, around the job's number
    } cases[] = {
        // The server refuses to create the job, with its own words.
        {"rejecting jobs", [](TestQueue& q) { q.Reject("Label stock empty"); },
         "\" did not take the job: Destination \"", "\" is not accepting jobs."},
        // The server takes the job but would only print it once someone starts the queue: it is
        // cancelled rather than left to print later, when the labels may have been printed again.
        {"disabled", [](TestQueue& q) { q.Disable("Out of labels"); }, "\" did not print the job ",
         ": the printer is stopped: Out of labels."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestQueue queue("turning");
        REQUIRE_QUEUE(queue);
        TurningReporter reporter;
        reporter.onFirstPage = [&] { c.refuse(queue); };
        TLabelJob job(reporter);
        job.StartUp(folder / "no-such-job.cfg");
        job.Controls.pageNo.Text = "3";
        const TPrintRunResult run = job.printClick(TPrintTarget::OnPrinter(queue.Name()));
        EXPECT_FALSE(run.Printed);
        ASSERT_EQ(reporter.messages.size(), 1u);
        const std::string& message = reporter.messages[0];
        EXPECT_TRUE(message.starts_with("The printer \"" + queue.Name() + c.start)) << message;
        EXPECT_TRUE(message.ends_with(c.end)) << message;
        EXPECT_EQ(job.Controls.value.Text, "1");
        EXPECT_EQ(job.Controls.barcodeText.Text, "VORDA-");
        EXPECT_FALSE(queue.WaitForPrinted(std::chrono::seconds(3)));
        EXPECT_EQ(queue.ActiveJobs(), "");
    }
}

TEST_F(PrintFailures, AJobHeldForReleaseCountsAsPrinted) {
    // The queue's own rule holds every job until someone releases it at the printer: CUPS will
    // print it, so the numbering goes on, and the user is told where the job waits.
    TestQueue queue("held");
    REQUIRE_QUEUE(queue);
    queue.HoldNewJobs();
    TurningReporter reporter;
    TLabelJob job(reporter);
    job.StartUp(folder / "no-such-job.cfg");
    const TPrintRunResult run = job.printClick(TPrintTarget::OnPrinter(queue.Name()));
    EXPECT_TRUE(run.Printed);
    EXPECT_TRUE(run.Held);
    EXPECT_GT(run.JobId, 0);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_TRUE(reporter.messages[0].starts_with(
        "The printer \"" + queue.Name() + "\" holds the print job " + std::to_string(run.JobId) +
        " until it is released"))
        << reporter.messages[0];
    EXPECT_EQ(job.Controls.value.Text, "31");
    EXPECT_NE(queue.ActiveJobs(), "");
}

} // namespace
