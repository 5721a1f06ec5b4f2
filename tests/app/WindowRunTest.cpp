// The program from the window's start to its close: its exit code, and a window that cannot
// start told through the same message path as every other error.
#include "WindowTestSupport.h"

#include "Exceptions.h"
#include "WindowRun.h"

#include <QApplication>
#include <QTimer>

namespace {

class WindowRun : public WindowTest {};

TEST_F(WindowRun, AWindowThatCannotStartIsToldAndTheExitCodeIsOne) {
    // The message is Windows-1252, as every message of the job logic: 0xE4 is 'ä'.
    const int code = RunWindow(user, []() -> std::unique_ptr<QWidget> {
        throw Exception("Die Datei \xE4 kann nicht gelesen werden.");
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(user.errors,
              std::vector<QString>{QString::fromUtf8("Die Datei ä kann nicht gelesen werden.")});
}

TEST_F(WindowRun, TheWindowIsShownUntilTheLoopEndsWhoseCodeIsTheProgramsCode) {
    bool windowShown = false;
    QTimer::singleShot(0, [&windowShown] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (dynamic_cast<TBarCodeForm*>(widget) && widget->isVisible()) windowShown = true;
        QApplication::exit(3);
    });
    const int code = RunWindow(user, [this]() -> std::unique_ptr<QWidget> { return Open(); });
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(windowShown);
    EXPECT_TRUE(user.errors.empty());
}

} // namespace
