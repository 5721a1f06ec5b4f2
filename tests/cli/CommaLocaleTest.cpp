// qubrin-cli under a locale whose decimal separator is a comma: the command line reads and
// writes numbers with '.', and the job file is the same whichever locale wrote it.
#include "CommaLocale.h"
#include "CliRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// LC_ALL takes precedence over LANG for every category, so setting both makes each German run
// format and read numbers the comma locale's way, whatever the test process itself has; Plain pins
// the C locale, whose decimal separator is '.'.
const CliRunAs German{.environment = {{"LC_ALL", CommaLocaleName}, {"LANG", CommaLocaleName}}};
const CliRunAs Plain{.environment = {{"LC_ALL", "C"}, {"LANG", "C"}}};

TEST(CommaLocale, CommandLineNumbersUseAPoint) {
    // Without the comma locale every step would run under a point locale and prove nothing, so the
    // test stops with the message instead.
    ASSERT_TRUE(CommaLocaleInstalled()) << CommaLocaleMissing;
    struct Step {
        const char* why;
        // A reference to German or Plain; both are namespace-scope constants, so the references
        // held in steps stay valid.
        const CliRunAs& as;
        QStringList args;
        int status;
        std::string err;
        std::vector<std::string> outLines; // lines that the output holds
    };
    // One scratch folder for all steps: each step reads the job file that the steps before it
    // left, so their order matters.
    Scratch s;
    // Letter is 8.5 x 11 in, so 8.5 x 25.4 = 215.9 and 11 x 25.4 = 279.4 mm; output printed in the
    // comma locale would read 215,9 and the expected line would not be found. Status 1 marks a
    // rejected value, 2 a rejected option.
    const Step steps[] = {
        {"a paper size with fractions, without a job file",
         German,
         {"job", "set", "pageSize=Letter"},
         0,
         "",
         {}},
        {"shown with a point",
         German,
         {"job", "show"},
         0,
         "",
         {"pageHeight = 279.4", "pageWidth = 215.9"}},
        {"fractions typed with a point",
         German,
         {"job", "set", "pageSize=A5", "topMargin=12.5", "cellWidth=40.25", "text1Left=0.75"},
         0,
         "",
         {}},
        {"every later command reads them",
         German,
         {"job", "show"},
         0,
         "",
         {"pageWidth = 148.5", "topMargin = 12.5", "cellWidth = 40.25", "text1Left = 0.75"}},
        {"the same file under the C locale",
         Plain,
         {"job", "show"},
         0,
         "",
         {"pageWidth = 148.5", "topMargin = 12.5", "cellWidth = 40.25", "text1Left = 0.75"}},
        {"a comma is no decimal separator on the command line",
         German,
         {"job", "set", "cellHeight=30,5"},
         1,
         "'30,5' is not a valid floating point value.\n",
         {}},
        {"the label values",
         German,
         {"values", "--count", "2"},
         0,
         "",
         {"VORDA-0001", "VORDA-0002"}},
        {"the sheet", German, {"preview", "--out", "sheet.svg"}, 0, "", {}},
        {"an option's number",
         German,
         {"encode", "--type", "Code128B", "--text", "A", "--ratio", "2.5"},
         0,
         "",
         {}},
        {"an option's range",
         German,
         {"encode", "--type", "Code128B", "--text", "A", "--ratio", "0.5"},
         2,
         "qubrin-cli encode: --ratio must be from 1 to 100\n",
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        const CliRun run = s.Run(step.args, step.as);
        EXPECT_EQ(run.status, step.status) << run.err;
        // err is compared whole, so an empty expectation also fails on any warning.
        EXPECT_EQ(run.err, step.err);
        const std::vector<std::string> lines = Lines(run.out);
        // Each expected line must be one whole line of the output; their order and any other lines
        // are not checked.
        for (const std::string& line : step.outLines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << " in\n"
                                                                                << run.out;
    }
    // The whole job reads the same under either locale.
    EXPECT_EQ(s.Run({"job", "show"}, German).out, s.Run({"job", "show"}, Plain).out);
}

} // namespace
