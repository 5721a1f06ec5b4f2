// The main of the window's suite: widgets need a QApplication.
#include "TestMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    return RunTestSuite<QApplication>(argc, argv);
}
