// A sheet that asks for more cells than a page holds, on the command line: the preview and the
// values warn once and go on with the first 5,000, a print run refuses; its sheet files stay of a
// size in proportion to it.
#include "CliRun.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

namespace {

// A custom page of 2 × 2 m with 79 × 79 cells of 25 mm: 6,241 cells.
void SetUpCutSheet(const Scratch& s) {
    ASSERT_EQ(s.Set({"pageSize=Custom", "pageWidth=2000", "pageHeight=2000", "leftMargin=0",
                     "topMargin=0", "cellWidth=25", "cellHeight=25", "columns=79", "rows=79"})
                  .status,
              0);
}

const std::string kWarning =
    "warning: The sheet has 6241 cells; only the first 5000 are composed.\n";

TEST(SheetLimitCommand, PreviewAndValuesWarnOncePrintRefuses) {
    struct Case {
        QStringList args;
        int status;
        std::string err;
        int lines;        // on standard output
        const char* file; // written, or not
        bool written;
    } cases[] = {
        {{"preview", "--out", "sheet.pdf", "--list"}, 0, kWarning, 5000, "sheet.pdf", true},
        {{"values"}, 0, kWarning, 5000, nullptr, false},
        {{"values", "--count", "3"}, 0, "", 3, nullptr, false},
        {{"print", "--pdf", "run.pdf", "--list"},
         1,
         "The sheet has 6241 cells; a page can hold at most 5000. Nothing was printed.\n",
         0,
         "run.pdf",
         false},
    };
    Scratch s;
    SetUpCutSheet(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = s.Run(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(int(Lines(run.out).size()), c.lines);
        if (c.file) {
            EXPECT_EQ(s.Exists(c.file), c.written);
        }
    }
    EXPECT_EQ(s.Shown("initialValue"), "1"); // the refused run handed nothing back
}

// The sheet's files stay in proportion: an SVG of 5,000 labels with their texts as text (as
// outlines it was 384 MB and took 1.9 GB and 18 s to write), and a picture of 2 × 2 m at 192 dpi
// (15119 × 15119 dots, 0.9 GB) refused with the resolution at which it fits.
TEST(SheetLimitCommand, SheetFilesStayProportionate) {
    Scratch s;
    SetUpCutSheet(s);

    const CliRun svg = s.Run({"preview", "--out", "sheet.svg"});
    EXPECT_EQ(svg.status, 0) << svg.err;
    EXPECT_EQ(svg.err, kWarning);
    EXPECT_LT(QFileInfo(s.Path("sheet.svg")).size(), 50'000'000);
    const QByteArray drawing = s.Read("sheet.svg");
    EXPECT_TRUE(drawing.contains(">VORDA-5000</text>"));
    EXPECT_TRUE(drawing.contains(">Vorda Technology Co.</text>"));
    EXPECT_FALSE(drawing.contains("<path"));

    const CliRun png = s.Run({"preview", "--out", "sheet.png"});
    EXPECT_EQ(png.status, 1);
    EXPECT_EQ(png.err, kWarning + "Cannot write file \"sheet.png\". A page of 2000 x 2000 mm at "
                                  "192 dpi is too large for a picture (15119 x 15119 dots; at "
                                  "most 100 million); it fits at 127 dpi or less.\n");
    EXPECT_FALSE(s.Exists("sheet.png"));
}

} // namespace
