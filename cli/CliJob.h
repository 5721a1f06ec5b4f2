#pragma once
// What the job commands share: the job file they work on and the job loaded from it as the
// window loads it at start.
#include "LabelJob.h"
#include "Options.h"

#include <filesystem>
#include <string>

// --config FILE, or "Qubrin.cfg" in the working directory as the window uses.
std::filesystem::path ConfigPath(const Options& options);

// Starts Qt (the printer list, fonts and drawing need it) and starts the job as the window's
// start-up does: the printer list with the printer chosen last (else the job file's, else the
// system's default) selected, the job file or the defaults, and the paper of the first preview,
// so that a print run takes the paper that it takes in the window. Nothing is composed and
// nothing is written. A job file that is there but cannot be read raises an Exception that says
// why.
void LoadJob(TLabelJob& job, const std::filesystem::path& config);

// --start N: the label of the first page at which the command begins, for a sheet used in
// part, put into the Start at label box for this command only. Out of the sheet's labels it is a
// UsageError. Returns the start (1 without the option). The job must be loaded.
int ApplyStartOption(const Options& options, TLabelJob& job);

// The system's printers of the job's list (without its PDF file entry), for messages:
// "installed: \"a\", \"b\"" or "installed: none".
std::string PrinterNames(const TLabelJob& job);

// The position of a system printer in the job's list by its name (exactly, or else without
// regard to case when only one matches); -1 when there is none.
int FindPrinter(const TLabelJob& job, const std::string& name);
