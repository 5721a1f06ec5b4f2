#pragma once
// The main of a suite that draws: Qt's fonts and painting need an application object (a
// QGuiApplication, or a QApplication for widgets), which runs without a display on the
// offscreen platform.
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "TestLedger.h"

template <class Application> int RunTestSuite(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    UseTestLedgers();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's settings (the printer chosen last) of the tests and of the programs they run
    // are the tests' own, never the person's who runs them.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}
