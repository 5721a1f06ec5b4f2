#pragma once
// The print server's side of printing, through libcups: the installed printers and the default
// one, what a queue says about itself, and a print job handed over whole (a PDF file that is
// complete before the server hears of it) with the server's answer about its fate.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// The printers (queues and classes) in the server's order, without their instances; none when no
// server answers.
std::vector<std::string> CupsPrinterNames();
// The server's (or the user's lpoptions) default printer; empty when there is none.
std::string CupsDefaultPrinter();

// The dots per inch that a printer prints at, as CUPS knows it: the user's or the queue's
// Resolution option, else the printer's default resolution; 0 when CUPS cannot tell.
int CupsPrinterDotsPerInch(const std::string& name);

struct TCupsQueueState {
    bool Exists = false;
    bool Accepting = false;
    bool Stopped = false; // disabled (paused), or stopped by an error of its device
    std::string Message;  // the queue's own words: the reason given to cupsreject or cupsdisable
    std::string Reasons;  // its state reasons, such as "paused", joined by ", "
    // The message, else the reasons, else what.
    std::string Why(const std::string& what) const;
};
TCupsQueueState CupsQueueState(const std::string& name);

// Creates a job on the printer and sends the PDF file as its one document, for pages of the
// given size. Returns the job's id. Raises Exception with the server's message when the printer
// does not take the job; a job created before the failure is cancelled, so nothing is printed.
int CupsSubmitPdf(const std::string& name, const std::string& title,
                  const std::filesystem::path& pdf, double pageWidthMm, double pageHeightMm);

// What became of a job handed over, as far as the server tells within a short wait.
struct TCupsJobFate {
    enum class TState {
        Queued,   // waiting for its turn on a printer that is working
        Printing, // being printed, or printed
        Held,     // held until someone releases it (the queue's or the user's hold)
        Refused,  // stopped, cancelled or aborted; or waiting on a stopped printer
    };
    TState State = TState::Queued;
    bool Ended = false; // the job has ended (completed, cancelled or aborted)
    std::string Reason; // the server's words: the job's or the printer's message and reasons
};
// Asks for the job's state until it is printing, has ended, is held or is refused, or the wait
// is over (then it is queued, or printing).
TCupsJobFate CupsAwaitJobFate(const std::string& name, int jobId, std::chrono::milliseconds wait);

// Cancels the job and removes it from the queue's list; false with CUPS's message in reason when
// the server refuses.
bool CupsCancelJob(const std::string& name, int jobId, std::string* reason = nullptr);
