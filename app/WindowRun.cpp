/*
 * Builds the main window through openWindow, shows it and runs Qt's message loop, turning any
 * standard exception into an error box and exit code 1.
 */
#include "WindowRun.h"

#include "Ansi.h"

#include <QApplication>

#include <exception>

int RunWindow(IUserInteraction& ui, const std::function<std::unique_ptr<QWidget>()>& openWindow) {
    try {
        const std::unique_ptr<QWidget> window = openWindow();
        window->show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        // No parent: by the time this handler runs, unwinding has already destroyed the window, if
        // one was made.
        ui.Error(nullptr, AnsiToQString(e.what()));
        return 1;
    }
}
