#pragma once
// The printer that this user chose last, by name, kept in the user's settings (QSettings of the
// organisation and application "Qubrin"), not in the job file: a printer's position in the
// system's list changes when printers come and go, and a job file moves between machines.
#include <string>

// Empty when nothing was remembered.
std::string RememberedPrinter();
void RememberPrinter(const std::string& name);
