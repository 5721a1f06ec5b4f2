// The progress box of a long print run, as the program shows it (not the tests' scripted user):
// its Cancel button, the Escape key and its title bar's close button all cancel the run.
#include "QtUserInteraction.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(ProgressBox, CancelEscapeAndTheTitleBarAllCancelTheRun) {
    struct Case {
        const char* how;
        std::function<void(QProgressDialog&)> cancel;
    } cases[] = {
        {"Cancel",
         [](QProgressDialog& box) {
             auto* button = box.findChild<QPushButton*>();
             ASSERT_NE(button, nullptr);
             QTest::mouseClick(button, Qt::LeftButton);
         }},
        {"Escape", [](QProgressDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        // What the window manager asks when the title bar's close button is pressed.
        {"title bar", [](QProgressDialog& box) { box.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QWidget window;
        TQtUserInteraction ui;
        ASSERT_TRUE(ui.PrintProgress(&window, 1, 100));
        auto* box = window.findChild<QProgressDialog*>();
        ASSERT_NE(box, nullptr);
        box->show();
        c.cancel(*box);
        EXPECT_FALSE(ui.PrintProgress(&window, 2, 100));
        EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr); // closed with the run
    }
    // Left alone, the run goes on to its end.
    QWidget window;
    TQtUserInteraction ui;
    for (int page = 1; page <= 100; ++page)
        ASSERT_TRUE(ui.PrintProgress(&window, page, 100));
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
}

} // namespace
