// A label whose barcode would read another value, in the window: the preview shows the sheet and
// then warns; Print refuses the run in an error box and prints nothing.
#include "WindowTestSupport.h"

#include <QLineEdit>

namespace {

using PreflightWindow = WindowTest;

TEST_F(PreflightWindow, PreviewWarnsAndPrintRefusesALabelThatReadsAnotherValue) {
    auto form = Open();
    Find<QLineEdit>(*form, "barcodeText")->setText(QString::fromUtf8("ä€-")); // Code 128
    Find<QLineEdit>(*form, "value")->setText("4");
    const QString problem = QString::fromUtf8(
        "Label 1 (page 1) would read \"  -0004\" but shows \"ä€-0004\": Code 128 has no \"ä\".");

    Click(*form, "refresh");
    EXPECT_EQ(user.information, std::vector<QString>{problem});
    EXPECT_TRUE(user.errors.empty());

    user.information.clear();
    Choose(*form, "printer", "PDF file");
    user.fileAnswers = {InScratch("labels.pdf")};
    Click(*form, "print");
    EXPECT_EQ(user.errors, std::vector<QString>{problem + " Nothing was printed."});
    EXPECT_TRUE(user.information.empty());
    EXPECT_FALSE(QFile::exists(InScratch("labels.pdf")));
    EXPECT_EQ(Find<QLineEdit>(*form, "value")->text(), "4"); // nothing handed back
}

} // namespace
