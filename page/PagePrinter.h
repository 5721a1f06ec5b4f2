#pragma once
// The page printer: one print job at a time, to a printer by name or into a PDF file. The job's
// pages are rendered into a PDF document as they are completed, so a long run holds no more than
// one page in memory. A job reaches its target whole when it ends, or not at all: a PDF file is
// put in place only then, and a printer's document is spooled to a temporary file that is handed
// to the print server (CUPS) only when every page is in it. After the hand-over the server is
// asked what became of the job.
#include "PageModel.h"
#include "PageOffset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TPdfSpool;

class TPagePrinter {
public:
    TPagePrinter();
    ~TPagePrinter(); // aborts an open job
    TPagePrinter(const TPagePrinter&) = delete;
    TPagePrinter& operator=(const TPagePrinter&) = delete;

    // The installed printers' names in the system's order, and the default one (empty when there
    // is none).
    static std::vector<std::string> Printers();
    static std::string DefaultPrinter();

    // Opens a job into a PDF file; dpi 0 leaves the symbols exact vectors, otherwise they lie on
    // whole dots of that resolution. Raises Exception when the file cannot be created.
    void BeginPdfJob(const std::filesystem::path& file, int dpi, const std::string& title);
    // Opens a job for the printer, at the printer's resolution. Raises Exception before anything
    // is written when the printer is not there ("The printer "X" is not available."), does not
    // accept jobs or is stopped, with the server's reason. offset shifts everything on every page
    // (the printer's calibration), in whole dots of the printer.
    void BeginPrinterJob(const std::string& printer, const std::string& title,
                         TPageOffset offset = {});

    // Renders one page at the end of the job.
    void AddPage(const TPage& page);

    // What a printer said about the job it was handed; for a PDF file, JobId is 0.
    struct THandOver {
        int JobId = 0;
        bool Held = false;  // the printer holds the job until someone releases it
        std::string Reason; // the printer's words about it
    };
    // Ends the job: a job without a page gets one blank page of blankPage's size. A PDF file is
    // put in place. A printer's document is handed over whole, and the printer is asked, within
    // a short wait, whether it prints it: a job that the printer refuses, stops or aborts, or
    // that waits on a stopped printer, is cancelled and raises Exception with the printer's
    // reason, and so does a hand-over that fails; the job is then not printed.
    THandOver EndJob(const TPage& blankPage);
    // Drops the job: nothing of it reaches the target.
    void AbortJob();
    bool JobOpen() const { return spool_ != nullptr; }

private:
    std::unique_ptr<TPdfSpool> spool_;
    std::string printer_; // empty for a PDF file
    std::string title_;
};
