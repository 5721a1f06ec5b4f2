/*
 * Handles "printer show NAME" and "printer set NAME KEY=MM ...", reading its arguments by position
 * instead of through Options::Parse. The Options object only supplies the help text and Fail's
 * messages. Counts and actions are checked first. After that, a job fills its printer list and
 * FindPrinter resolves the name. The stored offset is read and, for set, the given keys are merged
 * over it and stored back. Both actions end by printing the offsets now in effect.
 */
#include "PrinterCommand.h"

#include "CliJob.h"
#include "CliReporter.h"
#include "Exceptions.h"
#include "GuiApplication.h"
#include "PrinterCalibration.h"

#include <vector>

namespace {

std::string Help() {
    return HelpText(PrinterUsage,
                    "Shows or stores a printer's calibration: the offsets in millimetres by which\n"
                    "everything printed on it is shifted. Positive offsetX moves the print to the\n"
                    "right, positive offsetY moves it down; each lies within " +
                        OffsetMmText(-MaxPrinterOffsetMm) + " to " +
                        OffsetMmText(MaxPrinterOffsetMm) +
                        " mm\nand is written with '.' (e.g. 1.5, -0.75). The offsets are this "
                        "user's settings\nfor the printer, by name; they apply to every print "
                        "run and calibration page\non it, never to the preview or to PDF files. "
                        "Print a calibration page with\n'qubrin-cli calibrate --printer NAME' to "
                        "measure them.\n");
}

} // namespace

int RunPrinter(std::span<const std::string> args, std::ostream& out) {
    // No option names are given because Parse is never called.
    const Options options("printer", {}, Help());
    // Help is looked for in every position before anything else is checked, so it wins over bad
    // arguments.
    for (const std::string& arg : args)
        if (Options::IsHelp(arg)) throw HelpRequest(Help());
    if (args.empty()) options.Fail("give show NAME or set NAME offsetX=MM offsetY=MM");
    const std::string& action = args[0];
    if (action != "show" && action != "set")
        options.Fail("unknown action '" + action + "' (show, set)");
    if (args.size() < 2) options.Fail(action + ": give the printer's name");
    if (action == "show" && args.size() > 2) options.Fail("show takes a printer's name only");
    // Everything after the name is treated as offset assignments, so set needs at least three
    // arguments.
    if (action == "set" && args.size() < 3)
        options.Fail("set: give offsetX=MM, offsetY=MM or both");

    EnsureGuiApplication();
    CliReporter reporter;
    TLabelJob job(reporter);
    job.FillPrinterList();
    const int index = FindPrinter(job, args[1]);
    if (index < 0) options.Fail("unknown printer '" + args[1] + "' (" + PrinterNames(job) + ")");
    // The offsets are stored and shown under the list's entry for the printer, not under args[1]
    // as typed.
    const std::string printer = job.Controls.printer.Items[std::size_t(index)];

    TPageOffset offset = StoredPrinterOffset(printer);
    if (action == "set") {
        try {
            // The merge starts from the stored offset, so a key that is not given keeps its stored
            // value. Fail throws, so a bad assignment never reaches StorePrinterOffset.
            offset = AssignPrinterOffsets(offset, {args.begin() + 2, args.end()});
        } catch (const Exception& e) {
            options.Fail("set: " + e.Message());
        }
        StorePrinterOffset(printer, offset);
    }
    // After set this prints the merged values, so the output shows both offsets.
    out << printer << ": " << OffsetXKey << "=" << OffsetMmText(offset.XMm) << " " << OffsetYKey
        << "=" << OffsetMmText(offset.YMm) << " (mm; positive X to the right, Y down)\n";
    return 0;
}
