#pragma once
// qubrin-cli calibrate: the calibration page on a printer, drawn with the printer's offsets, to
// measure how far it shifts the page.
#include <ostream>
#include <span>
#include <string>

inline constexpr const char* CalibrateUsage = "qubrin-cli calibrate --printer NAME [--config FILE]";

// Prints the page on the job's paper; 0 when the printer took it, 1 when it did not (the reason on
// stderr). An unknown printer is a UsageError.
int RunCalibrate(std::span<const std::string> args, std::ostream& out);
