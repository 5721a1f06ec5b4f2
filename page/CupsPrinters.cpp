/*
 * Talks to the print server through libcups: it lists destinations, reads a queue's resolution and
 * state, submits a finished PDF as one job, polls that job and cancels it. Destinations and IPP
 * answers are held in unique_ptrs whose deleters call cupsFreeDests and ippDelete, so every early
 * return frees them. Questions about a queue or a job go through Ask, which needs the printer URI
 * from PrinterUri; Text, Enum and Keywords then read single values from the answer. CupsSubmitPdf
 * streams the file and cancels the job through CupsCancelJob on any failure, and CupsAwaitJobFate
 * polls the job by its id, asking CupsQueueState while the job is pending.
 */
#include "CupsPrinters.h"

#include "Exceptions.h"

#include <cups/cups.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

// The count must match what was allocated: the whole array from cupsGetDests2, or 1 for the single
// destination that NamedDest takes.
struct DestsDeleter {
    int count;
    void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestsDeleter>;

// Null when the server knows no destination of that name.
DestPtr NamedDest(const std::string& name) {
    return DestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr), DestsDeleter{1});
}

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppPtr = std::unique_ptr<ipp_t, IppDeleter>;

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// The printer's URI, as the server gives it; empty when there is no such printer.
std::string PrinterUri(const std::string& name) {
    const DestPtr dest = NamedDest(name);
    if (!dest) return "";
    // A destination from the server carries its URI among its options.
    if (const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options))
        return uri;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.c_str());
    return uri;
}

// A request's answer, or none when the server does not answer or refuses.
IppPtr Ask(ipp_op_t operation, const std::string& printerUri, int jobId,
           std::initializer_list<const char*> attributes) {
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri.c_str());
    // A job id of 0 or less makes this a question about the printer; CupsQueueState passes 0.
    if (jobId > 0) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    // The vector gives ippAddStrings the contiguous array it expects, sized by names.size().
    std::vector<const char*> names(attributes);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(names.size()), nullptr, names.data());
    IppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")); // frees the request
    // Status codes up to IPP_STATUS_OK_CONFLICTING are the successful-ok family, and anything
    // above is an error. Callers therefore see either null or a successful answer.
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) return {};
    return response;
}

// Reads the first value of the attribute, whatever its tag (IPP_TAG_ZERO), and gives an empty
// string when it is absent or not a string.
std::string Text(ipp_t* ipp, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(ipp, name, IPP_TAG_ZERO);
    const char* text = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return text ? text : "";
}

// A missing attribute gives 0, which matches no IPP printer or job state, so CupsAwaitJobFate
// falls into its default case.
int Enum(ipp_t* ipp, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(ipp, name, IPP_TAG_ZERO);
    return attribute ? ippGetInteger(attribute, 0) : 0;
}

// The keywords of a reasons attribute, "none" left out, joined by ", ".
std::string Keywords(ipp_t* ipp, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(ipp, name, IPP_TAG_ZERO);
    std::string joined;
    // The attribute check sits in the loop condition, so an absent attribute gives an empty
    // string. For example, "media-empty", "none", "paused" gives "media-empty, paused".
    for (int i = 0; attribute && i < ippGetCount(attribute); ++i) {
        const char* keyword = ippGetString(attribute, i, nullptr);
        if (!keyword || std::string(keyword) == "none") continue;
        joined += (joined.empty() ? "" : ", ") + std::string(keyword);
    }
    return joined;
}

// The server's last message, without a trailing full stop (messages add their own).
std::string LastError() {
    // For example, "Printer not found. " becomes "Printer not found"; an empty message or a null
    // one becomes the fixed wording.
    std::string message = cupsLastErrorString() ? cupsLastErrorString() : "";
    while (!message.empty() && (message.back() == '.' || message.back() == ' '))
        message.pop_back();
    return message.empty() ? "no answer from the print server" : message;
}

} // namespace

std::vector<std::string> CupsPrinterNames() {
    cups_dest_t* dests = nullptr;
    // A failed request gives count 0 and an empty list. Instances are skipped so that each queue
    // appears once, by its name.
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        if (!dests[i].instance) names.push_back(dests[i].name);
    // names holds std::string copies, so they outlive the freed array.
    cupsFreeDests(count, dests);
    return names;
}

std::string CupsDefaultPrinter() {
    // A null name asks cupsGetNamedDest for the default destination.
    const DestPtr dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr), DestsDeleter{1});
    return dest ? dest->name : "";
}

// A print run snaps its symbols to these dots. Qt's printer worked in 1200 units to the inch
// whatever the printer's dots are, and symbols placed on that grid do not lie on the printer's:
// a module of 13/1200 inch is 3.25 dots at 300 dpi, and its elements come out 3 and 4 dots wide.
int CupsPrinterDotsPerInch(const std::string& name) {
    const DestPtr dest = NamedDest(name);
    if (!dest) return 0;
    int dpi = 0;
    // "300dpi", "300x600dpi" or "118dpcm": the horizontal resolution, across the bars.
    for (const char* option : {"Resolution", "printer-resolution"}) {
        if (const char* value = cupsGetOption(option, dest->num_options, dest->options)) {
            char* end = nullptr;
            // strtol reads the leading number and leaves end on the rest: "300x600dpi" gives x =
            // 300 and end "x600dpi". A value with no digits gives 0 and the next option is tried.
            const long x = std::strtol(value, &end, 10);
            if (x <= 0) continue;
            const bool perCm = std::string(end).find("dpcm") != std::string::npos;
            // Dots per centimetre become dots per inch: 118 dpcm × 2.54 = 299.72, rounded to 300.
            dpi = int(perCm ? std::lround(double(x) * 2.54) : x);
            break;
        }
    }
    if (dpi == 0) {
        // This runs only when neither option gave a positive number; the info is freed whether or
        // not a default resolution is found.
        if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get())) {
            if (ipp_attribute_t* resolution = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(),
                                                                  info, "printer-resolution")) {
                int y = 0;
                ipp_res_t units = IPP_RES_PER_INCH;
                const int x = ippGetResolution(resolution, 0, &y, &units);
                // Only x is kept, the horizontal resolution; y is read but not used.
                dpi = units == IPP_RES_PER_CM ? int(std::lround(x * 2.54)) : x;
            }
            cupsFreeDestInfo(info);
        }
    }
    // Values that are not positive or are above 9600 give 0, the same answer as a printer that
    // CUPS cannot describe.
    return dpi > 0 && dpi <= 9600 ? dpi : 0;
}

// For example, an empty message with reasons "paused" gives "paused".
std::string TCupsQueueState::Why(const std::string& what) const {
    if (!Message.empty()) return Message;
    if (!Reasons.empty()) return Reasons;
    return what;
}

// Every early return leaves the defaults, with Exists false; Exists becomes true only once the
// printer has answered.
TCupsQueueState CupsQueueState(const std::string& name) {
    TCupsQueueState state;
    const std::string uri = PrinterUri(name);
    if (uri.empty()) return state;
    const IppPtr printer = Ask(IPP_OP_GET_PRINTER_ATTRIBUTES, uri, 0,
                               {"printer-state", "printer-state-message", "printer-state-reasons",
                                "printer-is-accepting-jobs"});
    if (!printer) return state;
    state.Exists = true;
    ipp_attribute_t* accepting =
        ippFindAttribute(printer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    // A printer that does not report printer-is-accepting-jobs counts as accepting; only an
    // explicit false clears Accepting.
    state.Accepting = !accepting || ippGetBoolean(accepting, 0);
    // A missing printer-state gives 0, which counts as not stopped.
    state.Stopped = Enum(printer.get(), "printer-state") == IPP_PSTATE_STOPPED;
    state.Message = Text(printer.get(), "printer-state-message");
    state.Reasons = Keywords(printer.get(), "printer-state-reasons");
    return state;
}

int CupsSubmitPdf(const std::string& name, const std::string& title,
                  const std::filesystem::path& pdf, double pageWidthMm, double pageHeightMm) {
    // The file is opened before the job is created, so an unreadable spool raises before anything
    // reaches the server.
    std::FILE* file = std::fopen(pdf.c_str(), "rb");
    if (!file) throw Exception("The print spool " + pdf.string() + " cannot be read.");
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, std::fclose);

    // The paper of the pages, exactly and unscaled: labels must land in their cells.
    cups_option_t* options = nullptr;
    int count = 0;
    // pwgMediaForSize takes hundredths of a millimetre: 210 × 297 mm gives 21000 × 29700. When no
    // PWG size matches, no media option is sent.
    if (const pwg_media_t* media = pwgMediaForSize(int(std::lround(pageWidthMm * 100)),
                                                   int(std::lround(pageHeightMm * 100))))
        count = cupsAddOption("media", media->pwg, count, &options);
    count = cupsAddOption("print-scaling", "none", count, &options);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.c_str(), title.c_str(), count, options);
    cupsFreeOptions(count, options);
    // A job id of 0 or less means the job was not created, and the server's last error explains
    // why.
    if (job <= 0)
        throw Exception("The printer " + Quoted(name) + " did not take the job: " + LastError() +
                        ".");

    // From here on a failure cancels the job: it must not print a part of the pages.
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, name.c_str(), job, title.c_str(),
                                  CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    // The file is sent in pieces of 256 KiB. The loop ends at end of file (n = 0) with sent still
    // true, or at the first write the server does not accept.
    std::vector<char> buffer(256 * 1024);
    while (sent) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file);
        if (n == 0) {
            // fread returns 0 both at end of file and on a read error; ferror tells the two apart.
            sent = !std::ferror(file);
            break;
        }
        sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer.data(), n) == HTTP_STATUS_CONTINUE;
    }
    std::string reason;
    if (sent) {
        // The job's IPP status is judged by the same successful-ok bound that Ask uses.
        sent = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str()) <= IPP_STATUS_OK_CONFLICTING;
        if (!sent) reason = LastError();
    } else {
        // A read error is blamed on the spool file, and anything else on the server.
        reason = std::ferror(file) ? "the print spool could not be read" : LastError();
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str()); // ends the request
    }
    if (!sent) {
        // By now the job exists on the server, so it is cancelled before the exception leaves.
        CupsCancelJob(name, job);
        throw Exception("The printer " + Quoted(name) + " did not take the job: " + reason + ".");
    }
    return job;
}

TCupsJobFate CupsAwaitJobFate(const std::string& name, int jobId, std::chrono::milliseconds wait) {
    // The URI is looked up once and reused on every poll.
    const std::string uri = PrinterUri(name);
    // The deadline is on the steady clock, so changes to the wall clock do not affect the wait.
    // The job is always asked about at least once, even when the wait is zero.
    const auto end = std::chrono::steady_clock::now() + wait;
    TCupsJobFate fate;
    for (;;) {
        const IppPtr job = Ask(
            IPP_OP_GET_JOB_ATTRIBUTES, uri, jobId,
            {"job-state", "job-state-reasons", "job-printer-state-message", "job-state-message"});
        if (!job) {
            // A job that the server no longer knows has ended (and its history was purged).
            fate.State = TCupsJobFate::TState::Printing;
            fate.Ended = true;
            return fate;
        }
        const int state = Enum(job.get(), "job-state");
        std::string message = Text(job.get(), "job-printer-state-message");
        if (message.empty()) message = Text(job.get(), "job-state-message");
        const std::string reasons = Keywords(job.get(), "job-state-reasons");
        // For example, message "Out of paper" and reasons "media-empty" give "Out of paper
        // (media-empty)". Either one alone is used as it is.
        fate.Reason = message.empty()   ? reasons
                      : reasons.empty() ? message
                                        : message + " (" + reasons + ")";
        switch (state) {
        case IPP_JSTATE_COMPLETED:
            fate.State = TCupsJobFate::TState::Printing;
            fate.Ended = true;
            return fate;
        // Cancelled and aborted jobs are final, so Ended is set; a stopped job gets Refused
        // without Ended.
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED:
            fate.State = TCupsJobFate::TState::Refused;
            fate.Ended = true;
            if (fate.Reason.empty())
                fate.Reason =
                    state == IPP_JSTATE_CANCELED ? "the job was cancelled" : "the job was aborted";
            return fate;
        case IPP_JSTATE_STOPPED:
            fate.State = TCupsJobFate::TState::Refused;
            if (fate.Reason.empty()) fate.Reason = "the job was stopped";
            return fate;
        // A held job is returned at once, without waiting out the deadline.
        case IPP_JSTATE_HELD:
            fate.State = TCupsJobFate::TState::Held;
            return fate;
        case IPP_JSTATE_PROCESSING:
            fate.State = TCupsJobFate::TState::Printing;
            break; // it may still fail at once: wait on
        default: { // pending: it waits, for its turn or on a stopped printer
            // A pending job is checked against its queue on each poll. A paused printer then gives
            // Refused at once instead of Queued after the whole wait, and Why falls back to
            // "paused" when the queue gives no words.
            const TCupsQueueState queue = CupsQueueState(name);
            if (queue.Stopped) {
                fate.State = TCupsJobFate::TState::Refused;
                fate.Reason = "the printer is stopped: " + queue.Why("paused");
                return fate;
            }
            fate.State = TCupsJobFate::TState::Queued;
            break;
        }
        }
        // Processing and pending jobs are polled every 100 ms until the deadline, and the last
        // state seen is returned with Ended false.
        if (std::chrono::steady_clock::now() >= end) return fate;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

bool CupsCancelJob(const std::string& name, int jobId, std::string* reason) {
    // Purged where the server lets us: the cancelled job leaves no trace in the queue's list.
    bool done =
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), jobId, 1) <= IPP_STATUS_OK_CONFLICTING;
    // A last argument of 1 to cupsCancelJob2 asks for a purge. If the server refuses that, it is
    // asked again for a plain cancel.
    if (!done)
        done =
            cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), jobId, 0) <= IPP_STATUS_OK_CONFLICTING;
    // reason is written only on failure and only when the caller passed one; CupsSubmitPdf passes
    // none.
    if (!done && reason) *reason = LastError();
    return done;
}
