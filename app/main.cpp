// Qubrin: the main window and its message loop.
#include "QtUserInteraction.h"
#include "TBarCodeForm.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char** argv) {
    // Answered before any window system is needed, so that it works without a display too.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("qubrin %s\n", QUBRIN_VERSION);
            return 0;
        }
    // The window is laid out in pixels and is not rescaled for the screen's pixel density.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    try {
        QApplication app(argc, argv);
        QApplication::setApplicationName(ApplicationTitle);
        QApplication::setApplicationVersion(QUBRIN_VERSION);
        // Ties the window to its installed desktop entry, for its icon on Wayland.
        QGuiApplication::setDesktopFileName("org.qubrin.Qubrin");
        try {
            TQtUserInteraction ui;
            TBarCodeForm form(ui);
            form.show();
            QApplication::exec();
        } catch (const std::exception& e) {
            QMessageBox::critical(nullptr, ApplicationTitle, QString::fromLocal8Bit(e.what()));
        }
    } catch (...) {
        // Without an application object there is no box to show anything in.
    }
    return 0;
}
