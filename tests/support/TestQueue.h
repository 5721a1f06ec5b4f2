#pragma once
// A CUPS print queue of a test's own, made as scripts/cups.sh makes the test printer: the cups-pdf
// backend writing every job it prints as a PDF file into a folder of the queue's own. The test
// rejects, disables or removes it as it likes; the queue, its settings and its folder are removed
// when the object goes. Making a queue needs a running CUPS server and root (its cups-pdf settings
// live in /etc/cups).
#include "RunProgram.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

class TestQueue {
public:
    // Every test queue's name begins with this; the printers of the machine never do.
    static constexpr const char* NamePrefix = "QubrinTest-";
    // purpose: a word for the queue's name, which is unique to this process and object. The
    // server's list is sorted by name, so the purpose also orders queues made together.
    explicit TestQueue(const std::string& purpose);
    ~TestQueue();
    TestQueue(const TestQueue&) = delete;
    TestQueue& operator=(const TestQueue&) = delete;

    // Why the queue could not be made; empty when it is there and accepts jobs.
    const std::string& Unavailable() const { return unavailable_; }
    const std::string& Name() const { return name_; }

    void Reject(const std::string& reason);  // cupsreject -r
    void Disable(const std::string& reason); // cupsdisable -r
    void Remove();                           // lpadmin -x, now
    void HoldNewJobs();                      // every new job waits until someone releases it

    // The jobs that the server lists for the queue, not completed and all of them (lpstat -o).
    std::string ActiveJobs() const;
    std::string AllJobs() const;
    // The PDF files that the queue has written so far, complete or not.
    std::vector<std::filesystem::path> Printed() const;
    // Waits until the queue has written a complete PDF; false after the timeout.
    bool WaitForPrinted(std::chrono::seconds timeout) const;

private:
    std::string name_;
    std::filesystem::path output_, conf_;
    std::string unavailable_;
    bool made_ = false;
};

// The ways a queue refuses jobs, and the end of the message that tells it (after the queue's
// name).
struct QueueRefusal {
    const char* why;
    void (*refuse)(TestQueue&);
    const char* message;
};
inline const QueueRefusal QueueRefusals[] = {
    {"rejecting jobs", [](TestQueue& q) { q.Reject("Label stock empty"); },
     "\" is not accepting jobs: Label stock empty."},
    {"disabled", [](TestQueue& q) { q.Disable("Out of labels"); }, "\" is stopped: Out of labels."},
};

// cups-pdf has Ghostscript write the file in place; it is complete when it ends with %%EOF.
bool CompletePdf(const std::filesystem::path& pdf);

// Skips the test when the queue cannot be made, and fails it under CI, whose scripts set up CUPS.
#define REQUIRE_QUEUE(queue)                                                                       \
    do {                                                                                           \
        if (!(queue).Unavailable().empty()) {                                                      \
            const char* ci = std::getenv("CI");                                                    \
            if (ci && std::string(ci) == "true")                                                   \
                FAIL() << "no print queue: " << (queue).Unavailable();                             \
            GTEST_SKIP() << "no print queue: " << (queue).Unavailable();                           \
        }                                                                                          \
    } while (false)
