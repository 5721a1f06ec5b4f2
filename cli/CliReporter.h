#pragma once
// How the job logic speaks on the command line: what the window shows in its message boxes goes
// to stderr as one line of UTF-8, and a long print run shows its progress there when stderr is
// a terminal.
#include "JobReporter.h"

#include <csignal>
#include <cstdio>
#include <string>

class CliReporter : public IJobReporter {
public:
    explicit CliReporter(std::FILE* stream = stderr);
    ~CliReporter() override;
    CliReporter(const CliReporter&) = delete;
    CliReporter& operator=(const CliReporter&) = delete;

    void Information(const std::string& message) override;
    void Error(const std::string& message) override;
    // "warning: " and the message; not counted among Messages(): the command did its work.
    void Warning(const std::string& message) override;
    void FocusInitialString() override {}
    // False once the flag given to CancelPrintRunOn is set (a signal asked the run to stop).
    bool PrintProgress(int pagesDone, int pages) override;
    // After a run has printed, the messages of the preview that follows are warnings about the
    // next run: "qubrin-cli print: warning: the next run cannot start: ...".
    void PrintRunPrinted(const TPrintRunResult& run) override;

    // Values printed before are printed again (as a reprint) only when the command was told so.
    bool ConfirmReprint(const std::string& question) override;
    void AnswerReprint(bool yes) { reprint_ = yes; }
    bool ReprintRefused() const { return reprintRefused_; }

    // Whether any message was shown that was not a warning: a command that showed one did not go
    // as asked.
    int Messages() const { return messages_; }

    // Messages from now on are warnings with this prefix; empty: messages again.
    void SetWarningPrefix(const std::string& utf8Prefix) { warningPrefix_ = utf8Prefix; }
    void CancelPrintRunOn(const volatile std::sig_atomic_t* flag) { cancelFlag_ = flag; }

    // Writes a line of the command's own (a UTF-8 note, not a message of the job).
    void Note(const std::string& utf8Line);

private:
    void Line(const std::string& utf8Line);
    void Message(const std::string& message);
    void EndProgressLine();

    std::FILE* stream_;
    bool terminal_;
    bool progressShown_ = false;
    int messages_ = 0;
    bool reprint_ = false;
    bool reprintRefused_ = false;
    std::string warningPrefix_;
    const volatile std::sig_atomic_t* cancelFlag_ = nullptr;
};
