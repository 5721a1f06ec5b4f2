// --start N of qubrin-cli values and preview: the first sheet with the cells before label N left
// empty, and a clear refusal (status 2) of a start that the sheet has no label for.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StartLabelCommand, TheFirstSheetBeginsAtTheStart) {
    struct Case {
        const char* command;
        QStringList options;
        int status;
        std::size_t values;       // lines of values on standard output
        const char* last;         // the last of them
        const char* message = ""; // on standard error
    };
    const Case cases[] = {
        {"values", {"--start", "1"}, 0, 30, "VORDA-0030"},
        {"values", {"--start", "5"}, 0, 26, "VORDA-0026"},
        {"values", {"--start", "30"}, 0, 1, "VORDA-0001"},
        {"values", {"--start", "5", "--count", "3"}, 0, 3, "VORDA-0003"},
        {"preview", {"--list", "--start", "5"}, 0, 26, "VORDA-0026"},
        {"preview", {"--list", "--start", "30"}, 0, 1, "VORDA-0001"},
        {"values",
         {"--start", "31"},
         2,
         0,
         "",
         "qubrin-cli values: The start label must be from 1 to 30, the labels of one sheet, not "
         "31.\n"},
        {"preview",
         {"--start", "0", "--list"},
         2,
         0,
         "",
         "qubrin-cli preview: The start label must be from 1 to 30, the labels of one sheet, not "
         "0.\n"},
        {"preview", {"--start", "", "--list"}, 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.options.join(' ').toStdString());
        Scratch scratch;
        const CliRun run = scratch.Run(QStringList{c.command} + c.options);
        EXPECT_EQ(run.status, c.status) << run.err;
        const std::vector<std::string> lines = Lines(run.out);
        EXPECT_EQ(lines.size(), c.values);
        if (!lines.empty()) {
            EXPECT_EQ(lines.front(), "VORDA-0001");
            EXPECT_EQ(lines.back(), c.last);
        }
        if (*c.message) {
            EXPECT_EQ(run.err, c.message);
        }
        // The start is for one command: it is never written into the job file.
        EXPECT_FALSE(scratch.Exists("Qubrin.cfg"));
    }
}

TEST(StartLabelCommand, TheStartLeavesTheJobFileAlone) {
    Scratch scratch;
    ASSERT_EQ(scratch.Run({"job", "set", "rows=2"}).status, 0);
    const QByteArray before = scratch.Read("Qubrin.cfg");
    // Six labels a sheet now: 6 is the last start, 7 is refused.
    const CliRun six = scratch.Run({"values", "--start", "6"});
    EXPECT_EQ(six.status, 0) << six.err;
    EXPECT_EQ(six.out, "VORDA-0001\n");
    const CliRun seven = scratch.Run({"preview", "--start", "7", "--out", "sheet.png"});
    EXPECT_EQ(seven.status, 2);
    EXPECT_FALSE(scratch.Exists("sheet.png"));
    EXPECT_EQ(scratch.Read("Qubrin.cfg"), before);
}

} // namespace
