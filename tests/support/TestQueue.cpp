/*
 * Sets up and tears down a cups-pdf print queue of a test's own by running the CUPS command-line
 * tools through RunProgram, and watches the folder it prints into. The constructor first checks
 * for root, the driver and a running scheduler. It then writes the settings, adds the queue and
 * polls until the queue accepts jobs. At the first failed step it stores the reason in
 * unavailable_ and stops. Once made_ is set, the destructor removes the queue, its settings file
 * and its folder.
 */
#include "TestQueue.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr const char* CupsPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

} // namespace

// Reads at most the last 32 bytes and looks for %%EOF there. A file shorter than 16 bytes counts
// as incomplete, and so does one that cannot be opened, since tellg then gives -1.
bool CompletePdf(const fs::path& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto size = std::streamoff(in.tellg());
    if (size < 16) return false;
    in.seekg(std::max<std::streamoff>(0, size - 32));
    const std::string tail(std::istreambuf_iterator<char>(in), {});
    return tail.find("%%EOF") != std::string::npos;
}

TestQueue::TestQueue(const std::string& purpose) {
    static std::atomic<int> made{0};
    // The process id and a counter shared by all objects in the process keep names apart. For
    // example, a second queue with purpose "Reject" made in process 812 is named
    // QubrinTest-Reject-812-2.
    name_ = NamePrefix + purpose + "-" + std::to_string(getpid()) + "-" + std::to_string(++made);
    output_ = "/var/spool/cups-pdf-" + name_;
    conf_ = "/etc/cups/cups-pdf-" + name_ + ".conf";
    std::string out;
    if (geteuid() != 0) {
        unavailable_ = "making a queue needs root";
        return;
    }
    if (!fs::exists(CupsPdfPpd) || !fs::exists("/usr/lib/cups/backend/cups-pdf")) {
        unavailable_ = "printer-driver-cups-pdf is not installed";
        return;
    }
    if (RunProgram("lpstat", {"-r"}, &out) != 0 || out.find("is running") == std::string::npos) {
        unavailable_ = "no CUPS scheduler is running";
        return;
    }
    std::error_code error;
    fs::create_directories(output_, error);
    // The folder is world-writable with the sticky bit, so jobs of any user can be written there
    // while each file can be deleted only by its owner.
    fs::permissions(output_, fs::perms::all | fs::perms::sticky_bit, error);
    std::ofstream(conf_) << "Out " << output_.string() << "\nAnonDirName " << output_.string()
                         << "\nLabel 2\nUserUMask 0022\nAnonUMask 0022\nGrp lpadmin\n";
    // This is set before lpadmin runs, so the destructor removes the settings file and folder even
    // when adding the queue fails.
    made_ = true;
    if (RunProgram("lpadmin",
                   {"-p", name_, "-E", "-v", "cups-pdf:/" + name_, "-P", CupsPdfPpd, "-o",
                    "printer-error-policy=abort-job"},
                   &out) != 0) {
        unavailable_ = "lpadmin could not make the queue: " + out;
        return;
    }
    // Ready when the server says so.
    for (int i = 0; i < 50; ++i) {
        if (RunProgram("lpstat", {"-a", name_}, &out) == 0 &&
            out.find(name_ + " accepting") != std::string::npos)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    unavailable_ = "the queue does not accept jobs: " + out;
}

TestQueue::~TestQueue() {
    if (!made_) return;
    Remove();
    std::error_code error;
    fs::remove(conf_, error);
    fs::remove_all(output_, error);
}

void TestQueue::Reject(const std::string& reason) {
    RunProgram("cupsreject", {"-r", reason, name_});
}

void TestQueue::Disable(const std::string& reason) {
    RunProgram("cupsdisable", {"-r", reason, name_});
}

void TestQueue::HoldNewJobs() {
    RunProgram("lpadmin", {"-p", name_, "-o", "job-hold-until-default=indefinite"});
}

void TestQueue::Remove() {
    std::string out;
    // Deletes the queue only while lpstat still lists it, so a second call, or the destructor
    // after a test's own Remove, runs no lpadmin.
    if (RunProgram("lpstat", {"-v", name_}, &out) == 0) RunProgram("lpadmin", {"-x", name_});
}

std::string TestQueue::ActiveJobs() const {
    std::string out;
    RunProgram("lpstat", {"-W", "not-completed", "-o", name_}, &out);
    return out;
}

std::string TestQueue::AllJobs() const {
    std::string out;
    RunProgram("lpstat", {"-W", "all", "-o", name_}, &out);
    return out;
}

std::vector<fs::path> TestQueue::Printed() const {
    std::vector<fs::path> files;
    std::error_code error;
    // With the error_code form, a missing folder gives an empty list instead of throwing.
    for (const auto& entry : fs::recursive_directory_iterator(output_, error))
        if (entry.path().extension() == ".pdf") files.push_back(entry.path());
    return files;
}

bool TestQueue::WaitForPrinted(std::chrono::seconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The loop checks the folder before it tests the clock, so even a zero timeout looks once.
    do {
        for (const fs::path& file : Printed())
            if (CompletePdf(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}
