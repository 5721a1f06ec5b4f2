/*
 * Composes the job's first sheet and writes it as a file, a barcode picture or a list of label
 * values. Every argument is checked before the job is loaded, so a bad one fails before any work
 * is done. Then the job is loaded, --start is applied and, for --list, OnLabelValue is hooked.
 * Only then does refreshClick compose the sheet. Files are written only after a composition that
 * finished.
 */
#include "PreviewCommand.h"

#include "AnsiArgs.h"
#include "CliJob.h"
#include "CliReporter.h"
#include "NameCase.h"
#include "PageExport.h"

int RunPreview(std::span<const std::string> args, std::ostream& out) {
    Options options(
        "preview",
        {.flags = {"list"}, .valued = {"dpi", "start"}, .files = {"config", "out", "picture"}},
        HelpText(PreviewUsage,
                 "Composes the job's first sheet as the window's Preview does and writes "
                 "it\nby the extension of --out; --picture writes the first label's "
                 "barcode,\n--list prints the label values; --start N leaves the cells before "
                 "label N empty.\n"));
    options.Parse(args);
    std::optional<std::filesystem::path> sheet, picture;
    if (auto v = options.Value("out")) {
        sheet = *v;
        // The format is chosen from the extension of --out; a name that gives no format is
        // refused.
        if (!ExportFormatOf(*sheet))
            options.Fail("--out must name a .pdf, .png or .svg file, not '" + *v + "'");
    }
    // 0 when absent; it reaches ExportPage through TExportOptions only when --out is given.
    const int dpi = options.Int("dpi", 0, 1, 4800);
    if (options.Has("dpi") && !sheet) options.Fail("--dpi is for the sheet of --out");
    if (auto v = options.Value("picture")) {
        picture = *v;
        const std::string extension = LowerExtension(*picture);
        if (extension != ".bmp" && extension != ".png")
            options.Fail("--picture must name a .bmp or .png file, not '" + *v + "'");
    }

    CliReporter reporter;
    TLabelJob job(reporter);
    LoadJob(job, ConfigPath(options));
    ApplyStartOption(options, job);
    if (options.Has("list"))
        job.OnLabelValue = [&out](int, const std::string& value) {
            out << AnsiToUtf8(value) << '\n';
        };
    if (!job.refreshClick()) {
        // The window would show the labels composed so far; a file of them would look like a
        // finished sheet, so none is written.
        if (sheet || picture)
            reporter.Note("qubrin-cli preview: the sheet stopped; no file written");
        return 1;
    }
    if (sheet) ExportPage(job.PagePreview1.Page(0), *sheet, TExportOptions{dpi});
    if (picture) {
        // A width of 0 means the composition made no label picture.
        if (job.barcodeImage.Width() == 0)
            reporter.Note("qubrin-cli preview: no label picture (Print Barcode is off or the sheet "
                          "has no cell); " +
                          picture->string() + " not written");
        else
            job.barcodeImage.SaveToFile(*picture);
    }
    return 0;
}
