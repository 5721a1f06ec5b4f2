// A sheet that asks for more cells than a page holds, in the window: the preview shows the first
// 5,000 labels and then says so in an information box, once; Print refuses it.
#include "WindowTestSupport.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using SheetLimitWindow = WindowTest;

TEST_F(SheetLimitWindow, PreviewShowsTheFirst5000ThenSaysSoPrintRefuses) {
    auto form = Open();
    Choose(*form, "pageSize", "Custom");
    const std::pair<const char*, const char*> boxes[] = {
        {"pageWidth", "2000"}, {"pageHeight", "2000"}, {"leftMargin", "0"}, {"topMargin", "0"},
        {"cellWidth", "25"},   {"cellHeight", "25"},   {"col", "79"},       {"row", "79"},
    };
    for (const auto& [name, text] : boxes)
        Find<QLineEdit>(*form, name)->setText(text);

    long symbolsShown = -1;
    bool busyCursor = true;
    user.onInformation = [&] {
        symbolsShown = 0;
        for (const auto& item : form->Job().PagePreview1.Page(0).Items)
            symbolsShown += std::holds_alternative<TPageSymbol>(item);
        busyCursor = QApplication::overrideCursor() != nullptr;
    };
    Click(*form, "refresh");
    EXPECT_EQ(user.information,
              std::vector<QString>{"The sheet has 6241 cells; only the first 5000 are composed."});
    EXPECT_EQ(symbolsShown, 5000); // the box comes once the sheet is composed
    EXPECT_FALSE(busyCursor);      // and shown
    EXPECT_TRUE(user.errors.empty());

    user.information.clear();
    Choose(*form, "printer", "PDF file");
    user.fileAnswers = {InScratch("labels.pdf")};
    Click(*form, "print");
    EXPECT_EQ(user.errors, std::vector<QString>{"The sheet has 6241 cells; a page can hold at "
                                                "most 5000. Nothing was printed."});
    EXPECT_TRUE(user.information.empty());
    EXPECT_FALSE(QFile::exists(InScratch("labels.pdf")));
    EXPECT_EQ(Find<QLineEdit>(*form, "value")->text(), "1");
}

} // namespace
