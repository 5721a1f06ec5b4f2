// Qubrin: the main window and its message loop.
#include "QtUserInteraction.h"
#include "TBarCodeForm.h"
#include "WindowRun.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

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
        TQtUserInteraction ui;
        return RunWindow(ui, [&ui] { return std::make_unique<TBarCodeForm>(ui); });
    } catch (const std::exception& e) {
        // Without an application object there is no box to show it in.
        std::fprintf(stderr, "qubrin: %s\n", e.what());
        return 1;
    }
}
