/*
 * Loads the job from the config file, applies --start, then has the preview form its label values
 * and writes each one to the output as UTF-8. Exits with 1 when the preview stopped or any message
 * was reported.
 */
#include "ValuesCommand.h"

#include "AnsiArgs.h"
#include "CliJob.h"
#include "CliReporter.h"

#include <climits>
#include <optional>

int RunValues(std::span<const std::string> args, std::ostream& out) {
    Options options(
        "values", {.valued = {"count", "start"}, .files = {"config"}},
        HelpText(ValuesUsage,
                 "Prints the job's label values as the preview forms them, "
                 "one a line;\nwithout --count one sheet's worth (after the cells that --start "
                 "N leaves empty).\n"));
    options.Parse(args);
    CliReporter reporter;
    TLabelJob job(reporter);
    LoadJob(job, ConfigPath(options));
    ApplyStartOption(options, job); // gathers
    std::optional<std::int64_t> count;
    // With no --count the optional stays empty, which means one sheet's worth.
    if (options.Has("count")) count = options.Int("count", 0, 0, INT_MAX);
    const bool formed = job.PreviewValues(
        count, [&out](const std::string& value) { out << AnsiToUtf8(value) << '\n'; });
    // A reported message counts as failure even when every value was printed.
    return !formed || reporter.Messages() > 0 ? 1 : 0;
}
