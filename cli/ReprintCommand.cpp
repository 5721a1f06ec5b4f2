/*
 * Prints the labels of an earlier print run again. The run's number comes first and the options
 * after it. The number and the options are all checked before the job is built. Exactly one of
 * --printer and --pdf is required. AnsiOption converts --from and --to into the labels' text, and
 * a failed conversion is a UsageError. The job gets the ledger and the chosen target. reprintClick
 * then prints the order, and a summary line goes to out only when something printed.
 */
#include "ReprintCommand.h"

#include "AnsiArgs.h"
#include "CliJob.h"
#include "CliReporter.h"
#include "GuiApplication.h"
#include "Reprint.h"

namespace {

// Returns nothing when the option is absent. A value that ArgumentToAnsi cannot convert raises
// UsageError through Fail.
std::optional<std::string> AnsiOption(const Options& options, const char* name) {
    const std::optional<std::string> value = options.Value(name);
    if (!value) return std::nullopt;
    const std::optional<std::string> ansi = ArgumentToAnsi(*value);
    if (!ansi) options.Fail("--" + std::string(name) + " is not a text the labels can carry");
    return ansi;
}

} // namespace

int RunReprint(std::span<const std::string> args, std::ostream& out) {
    Options options("reprint",
                    {.valued = {"from", "to", "printer", "dpi"}, .files = {"pdf", "ledger"}},
                    HelpText(ReprintUsage, "Prints labels of an earlier print run again (all of "
                                           "them, or --from one value --to\nanother), from the "
                                           "job as it was printed; the job file and the numbering\n"
                                           "stay as they are. The ledger records it as a "
                                           "reprint.\n"));
    // The run's number comes first, before the options.
    if (!args.empty() && Options::IsHelp(args[0])) options.Parse(args);
    if (args.empty() || args[0].starts_with("--")) options.Fail("give the run's number first");
    TReprintOrder order;
    try {
        std::size_t used = 0;
        // used must cover the whole text, so "12x" fails, and values below 1, such as "0" or "-3",
        // fail too. An out_of_range error from stoll on overflow is caught as a std::exception as
        // well.
        order.Run = std::stoll(args[0], &used);
        if (used != args[0].size() || order.Run < 1) throw std::invalid_argument(args[0]);
    } catch (const std::exception&) {
        options.Fail("'" + args[0] + "' is not a run's number (see qubrin-cli history)");
    }
    options.Parse(args.subspan(1));
    // Equal answers mean both options or neither were given.
    if (options.Has("printer") == options.Has("pdf"))
        options.Fail("give --printer NAME or --pdf FILE");
    // dpi is checked in either case, but it reaches the target only with --pdf.
    const int dpi = options.Int("dpi", 0, 1, 4800);
    order.From = AnsiOption(options, "from");
    order.To = AnsiOption(options, "to");

    CliReporter reporter;
    TLabelJob job(reporter);
    job.Ledger = options.Value("ledger").value_or("");
    EnsureGuiApplication();
    TPrintTarget target;
    if (auto pdf = options.Value("pdf")) {
        target = TPrintTarget::IntoNamedPdfFile(*pdf, dpi);
    } else {
        job.FillPrinterList();
        // Present here, because the check above leaves --printer as the only choice.
        const std::string name = *options.Value("printer");
        const int index = FindPrinter(job, name);
        if (index < 0) options.Fail("unknown printer '" + name + "' (" + PrinterNames(job) + ")");
        target = TPrintTarget::OnPrinter(job.Controls.printer.Items[index]);
    }
    const TPrintRunResult run = job.reprintClick(order, target);
    if (!run.Printed) return 1;
    // Only "label" is made plural here; the run number is printed as given.
    out << "reprinted " << run.Labels << (run.Labels == 1 ? " label" : " labels") << " of run "
        << order.Run << ", " << AnsiToUtf8(run.FirstValue) << " to " << AnsiToUtf8(run.LastValue);
    if (target.IsPdfFile())
        out << " into " << target.PdfFile.string();
    else
        out << " on " << run.Printer << " (job " << run.JobId << ")";
    out << '\n';
    return 0;
}
