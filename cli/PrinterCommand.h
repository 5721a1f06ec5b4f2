#pragma once
// qubrin-cli printer: a printer's calibration, the offsets that shift everything it prints.
#include <ostream>
#include <span>
#include <string>

inline constexpr const char* PrinterUsage =
    "qubrin-cli printer show NAME | printer set NAME offsetX=MM offsetY=MM (+X right, +Y down)";

// "show" prints the printer's offsets; "set" stores the ones given (the other stays) and prints
// them. An unknown printer, an unknown key, a text that is not a number or an offset out of range
// is a UsageError (status 2) and nothing is stored.
int RunPrinter(std::span<const std::string> args, std::ostream& out);
