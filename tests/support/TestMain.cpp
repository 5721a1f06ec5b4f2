// The main of the suites that draw without widgets.
#include "TestMain.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    return RunTestSuite<QGuiApplication>(argc, argv);
}
