// Help where the desktop cannot open the help page: the program shows it in its own window.
#include "WindowTestSupport.h"

#include "QtUserInteraction.h"
#include "THelpWindow.h"

#include <QAbstractButton>
#include <QFile>
#include <QTextBrowser>

namespace {

constexpr const char* HelpTitle = "Qubrin \u2013 Barcode Printing System: Help";

class Help : public WindowTest {
protected:
    // The program's help page in the working directory, where Help looks first.
    QString LocalPage() {
        const QString page = InScratch("Qubrin.htm");
        EXPECT_TRUE(QFile::copy(QUBRIN_HELP_PAGE, page));
        return page;
    }
    static THelpWindow* HelpWindow(const QWidget& window) {
        return window.findChild<THelpWindow*>("helpWindow");
    }
};

TEST_F(Help, WhereTheDesktopCannotOpenThePageItShowsInAWindowOfItsOwn) {
    const QString page = LocalPage();
    auto form = Open();

    // A desktop that opens it: the window shows nothing of its own.
    Click(*form, "helpButton");
    EXPECT_EQ(user.opened, std::vector<QString>{page});
    EXPECT_EQ(HelpWindow(*form), nullptr);

    // One that cannot: the page in the program's own window, which a second press brings back.
    user.desktopOpens = false;
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        Click(*form, "helpButton");
        EXPECT_EQ(user.opened.size(), std::size_t(press) + 1);
        THelpWindow* help = HelpWindow(*form);
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_FALSE(help->isModal());
        EXPECT_EQ(help->Browser().source(), QUrl::fromLocalFile(page));
        EXPECT_EQ(help->Browser().documentTitle(), HelpTitle);
        EXPECT_EQ(help->windowTitle(), HelpTitle);
        if (press == 1) help->close();
    }
    EXPECT_EQ(form->findChildren<THelpWindow*>().size(), 1);
    EXPECT_TRUE(user.errors.empty());

    // The page names every button and check box of the window, the glyph-only ones by their tip.
    const QString text = HelpWindow(*form)->Browser().toPlainText();
    for (const QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        const QString name =
            button->text().isEmpty() ? button->toolTip() : QString(button->text()).remove('&');
        if (name.startsWith("Font of text")) continue; // the three glyph buttons of Text Setting
        EXPECT_TRUE(text.contains(name, Qt::CaseInsensitive)) << name.toStdString();
    }
}

// The program's own opener on a system without desktop services or any opener to start (the
// offscreen platform, a PATH without xdg-open): Qt reports the failure, and the window shows
// the page itself.
TEST_F(Help, TheSystemOpenerFailingShowsThePageInTheProgramsWindow) {
    const QString page = LocalPage();
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir noOpeners;
    qputenv("PATH", noOpeners.path().toLocal8Bit());
    TQtUserInteraction system;
    auto form = std::make_unique<TBarCodeForm>(system, QString());
    Click(*form, "helpButton");
    qputenv("PATH", path);

    THelpWindow* help = HelpWindow(*form);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Browser().source(), QUrl::fromLocalFile(page));
    EXPECT_EQ(help->Browser().documentTitle(), HelpTitle);
}

} // namespace
