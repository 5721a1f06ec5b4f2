#pragma once
// The program's main window from its start to its close, its failures shown as every other
// error of the window is.
#include "UserInteraction.h"

#include <QWidget>

#include <functional>
#include <memory>

// Opens the window, shows it and runs the message loop until it closes; returns the loop's exit
// code. An exception (its message in Windows-1252) that keeps the window from starting, or ends
// the loop, goes to ui's Error, and the program's exit code is then 1.
int RunWindow(IUserInteraction& ui, const std::function<std::unique_ptr<QWidget>()>& openWindow);
