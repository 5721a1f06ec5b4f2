#include "CliJob.h"

#include "AnsiArgs.h"
#include "Exceptions.h"
#include "GuiApplication.h"
#include "SheetGrid.h"

#include <QString>

#include <climits>

std::filesystem::path ConfigPath(const Options& options) {
    return std::filesystem::path(options.Value("config").value_or(JobFileName));
}

void LoadJob(TLabelJob& job, const std::filesystem::path& config) {
    EnsureGuiApplication();
    job.StartUp(config);
    // A job file that is there but cannot be read: every command would work on the defaults
    // instead (show them, print their numbers, write them over the file), so none runs.
    if (const std::string unreadable = job.UnreadableJobFileMessage(); !unreadable.empty())
        throw Exception(unreadable + " Nothing was done.");
}

int ApplyStartOption(const Options& options, TLabelJob& job) {
    // Any whole number here: the sheet's own rule says what it accepts.
    const int start = options.Int("start", 1, INT_MIN, INT_MAX);
    // The sheet's cells as the command will gather them.
    job.GatherJobSettings();
    if (const std::string problem = StartLabelProblem(start, SheetCellCount(job.Settings));
        !problem.empty())
        options.Fail(problem);
    job.Controls.SetStartLabelPosition(start);
    job.Controls.startLabel.Text = IntToStr(start);
    return start;
}

namespace {
// The system's printers: every entry of the list but the PDF file entry after them.
int SystemPrinterCount(const TLabelJob& job) {
    const int entries = int(job.Controls.printer.Items.size());
    return entries > 0 && job.Controls.printer.Items.back() == TLabelJob::PdfFileEntry ? entries - 1
                                                                                       : entries;
}
} // namespace

std::string PrinterNames(const TLabelJob& job) {
    std::string names;
    for (int i = 0; i < SystemPrinterCount(job); ++i)
        names += (names.empty() ? "\"" : ", \"") + job.Controls.printer.Items[i] + "\"";
    return "installed: " + (names.empty() ? std::string("none") : names);
}

int FindPrinter(const TLabelJob& job, const std::string& name) {
    const auto& items = job.Controls.printer.Items;
    const int count = SystemPrinterCount(job);
    for (int i = 0; i < count; ++i)
        if (items[i] == name) return i;
    int found = -1;
    for (int i = 0; i < count; ++i) {
        if (QString::fromStdString(items[i]).compare(QString::fromStdString(name),
                                                     Qt::CaseInsensitive) == 0) {
            if (found >= 0) return -1; // ambiguous
            found = i;
        }
    }
    return found;
}
