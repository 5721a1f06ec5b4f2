#pragma once
// How the job logic speaks to the user: the window shows message boxes, the command line writes
// to stderr, the tests record. Texts are Windows-1252.
#include "PrintRun.h"

#include <string>

class IJobReporter {
public:
    virtual ~IJobReporter() = default;
    // A plain information box with an OK button.
    virtual void Information(const std::string& message) = 0;
    // The command went on with less than was asked (a sheet cut at its limit). The window shows
    // it in an information box; the command line marks it as a warning and still succeeds.
    virtual void Warning(const std::string& message) { Information(message); }
    // An error box with the application's title.
    virtual void Error(const std::string& message) = 0;
    // The input focus goes to the Initial String box.
    virtual void FocusInitialString() = 0;
    // The busy cursor while a page is composed; false restores the normal one.
    virtual void SetBusy(bool busy) { (void)busy; }
    // A print run's progress: pages composed of all its pages, after each page. False cancels
    // the run: nothing is printed and the numbering stays where it was. Front ends show it only
    // for a long run; a shorter one is over before a progress display would help.
    static constexpr int LongRunPages = 20;
    static constexpr bool IsLongRun(int pages) { return pages > LongRunPages; }
    virtual bool PrintProgress(int pagesDone, int pages) {
        (void)pagesDone, (void)pages;
        return true;
    }
    // A print run has handed its pages to the target and the continuation back. What is
    // reported after it (by the preview of the next sheet) is about the next run, not this one.
    virtual void PrintRunPrinted(const TPrintRunResult& run) { (void)run; }
    // A run would print values that earlier runs printed (the message names them and asks):
    // true prints them again as a reprint. The window asks the user; the command line answers
    // with its --reprint option.
    virtual bool ConfirmReprint(const std::string& question) {
        (void)question;
        return false;
    }
    // The ledger's numbering of this job is further along than the job file's (the message says
    // where it stands and asks): true continues from there.
    virtual bool ConfirmContinuation(const std::string& question) {
        (void)question;
        return false;
    }
};
