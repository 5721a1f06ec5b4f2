/*
 * Reports job messages on the command line. Each message becomes one UTF-8 line on the stream and
 * is counted, unless a warning prefix has turned messages into uncounted warnings. Progress shows
 * only on a terminal during a long run, as one line rewritten with a carriage return. Any later
 * line, or the destructor, ends that line with a newline first. PrintRunPrinted switches later
 * messages to the prefix for the next run.
 */
#include "CliReporter.h"

#include "AnsiArgs.h"

#include <unistd.h>

CliReporter::CliReporter(std::FILE* stream)
    : stream_(stream), terminal_(isatty(fileno(stream)) == 1) {}

CliReporter::~CliReporter() {
    EndProgressLine();
}

void CliReporter::Information(const std::string& message) {
    Message(message);
}

void CliReporter::Error(const std::string& message) {
    Message(message);
}

void CliReporter::Message(const std::string& message) {
    // With a prefix set, the message is not counted in messages_, so Messages() does not report
    // the command as failed.
    if (!warningPrefix_.empty()) {
        Line(warningPrefix_ + AnsiToUtf8(message));
        return;
    }
    ++messages_;
    Line(AnsiToUtf8(message));
}

void CliReporter::PrintRunPrinted(const TPrintRunResult&) {
    SetWarningPrefix("qubrin-cli print: warning: the next run cannot start: ");
}

void CliReporter::Warning(const std::string& message) {
    Line("warning: " + AnsiToUtf8(message));
}

bool CliReporter::ConfirmReprint(const std::string&) {
    // Without AnswerReprint(true), this returns false and records the refusal for
    // ReprintRefused().
    reprintRefused_ = !reprint_;
    return reprint_;
}

void CliReporter::Note(const std::string& utf8Line) {
    Line(utf8Line);
}

bool CliReporter::PrintProgress(int pagesDone, int pages) {
    // The cancel flag is checked before the terminal test, so a signal stops the run even when the
    // output is redirected.
    if (cancelFlag_ && *cancelFlag_) return false;
    if (!terminal_ || !IsLongRun(pages)) return true;
    // One line, rewritten in place; it ends when the run does or a message comes.
    std::fprintf(stream_, "\rpage %d of %d", pagesDone, pages);
    progressShown_ = true;
    if (pagesDone >= pages) EndProgressLine();
    std::fflush(stream_);
    return true;
}

void CliReporter::Line(const std::string& utf8Line) {
    // This closes an open progress line such as "page 3 of 10" first, so the message starts on a
    // line of its own.
    EndProgressLine();
    std::fprintf(stream_, "%s\n", utf8Line.c_str());
    std::fflush(stream_);
}

void CliReporter::EndProgressLine() {
    if (!progressShown_) return;
    std::fputc('\n', stream_);
    progressShown_ = false;
}
