/*
 * Prints the calibration page on one printer of the job's list and reports the offsets stored for
 * that printer. The options are parsed first. The job is then loaded as the window loads it, and
 * the printer is looked up by name: an exact match, or else a case-insensitive match when only one
 * printer fits. The page takes the first preview's paper size in millimetres, and the offsets are
 * read back afterwards for the report line.
 */
#include "CalibrateCommand.h"

#include "CalibrationPage.h"
#include "CliJob.h"
#include "CliReporter.h"
#include "PrinterCalibration.h"

int RunCalibrate(std::span<const std::string> args, std::ostream& out) {
    Options options(
        "calibrate", {.valued = {"printer"}, .files = {"config"}},
        HelpText(CalibrateUsage,
                 "Prints the calibration page on the printer, on the job's paper: rulers in\n"
                 "millimetres along the top and left edges and a crosshair whose centre should\n"
                 "lie 50 mm from the left and top edges (the middle of a smaller paper), drawn\n"
                 "with the printer's offsets. Measure where the crosshair lies and correct the\n"
                 "offsets with 'qubrin-cli printer set NAME offsetX=MM offsetY=MM': positive X\n"
                 "moves the print to the right, positive Y down.\n"));
    options.Parse(args);
    const std::string name = options.Required("printer");
    CliReporter reporter;
    TLabelJob job(reporter);
    LoadJob(job, ConfigPath(options));
    const int index = FindPrinter(job, name);
    // An unknown or ambiguous name fails here, and the message lists the installed printers, so
    // the index used below is a real position in the list.
    if (index < 0) options.Fail("unknown printer '" + name + "' (" + PrinterNames(job) + ")");
    const std::string printer = job.Controls.printer.Items[std::size_t(index)];

    // The size comes from the loaded preview, so the page matches the paper that a print run from
    // the window would take.
    const double width = job.PagePreview1.GetPageWidth(puMillimeters);
    const double height = job.PagePreview1.GetPageHeight(puMillimeters);
    const int jobId = PrintCalibrationPage(printer, width, height);
    const TPageOffset offset = StoredPrinterOffset(printer);
    out << "printed the calibration page on " << printer << " (job " << jobId << ") with "
        << OffsetXKey << "=" << OffsetMmText(offset.XMm) << " " << OffsetYKey << "="
        << OffsetMmText(offset.YMm) << "\n";
    return 0;
}
