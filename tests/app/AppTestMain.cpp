// The main of the window's suite: widgets need a QApplication, which runs without a display on
// the offscreen platform.
#include <QApplication>

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "TestLedger.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    UseTestLedgers();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's settings (the printer chosen last) of the tests and of the programs they run
    // are the tests' own, never the person's who runs them.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
