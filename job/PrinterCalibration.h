#pragma once
// A printer's calibration: the horizontal and vertical offset, in millimetres, by which
// everything that the printer prints is shifted to make up for how it feeds and places the
// paper. It is the user's setting for that printer, by name (QSettings of the organisation and
// application "Qubrin"), not the job file's, and applies to every page sent to that printer,
// never to the preview or to PDF files.
#include "PageOffset.h"
#include "PrintTarget.h"

#include <string>
#include <vector>

// Offsets lie within -MaxPrinterOffsetMm .. +MaxPrinterOffsetMm; they are kept to 0.01 mm.
inline constexpr double MaxPrinterOffsetMm = 20;
inline constexpr const char* OffsetXKey = "offsetX";
inline constexpr const char* OffsetYKey = "offsetY";

// The printer's stored offsets; none (0, 0) when nothing is stored, or when what is stored is
// not a number within the range (a settings file edited by hand).
TPageOffset StoredPrinterOffset(const std::string& printer);
// Stores the printer's offsets. Raises Exception for an offset out of range.
void StorePrinterOffset(const std::string& printer, TPageOffset offset);

// The offset that a print run's pages are drawn with: the printer's stored offsets on a printer,
// none into a PDF file.
TPageOffset PrintOffsetFor(const TPrintTarget& target);

// Applies assignments "offsetX=MM" and "offsetY=MM" (names in any case, numbers with '.' as the
// decimal separator, an optional sign) to offset. Raises Exception that names the assignment
// for a text that is not KEY=MM, an unknown key, a text that is not a number, or an offset out
// of range.
TPageOffset AssignPrinterOffsets(TPageOffset offset, const std::vector<std::string>& assignments);

// An offset as the user writes it: "0", "+1.5", "-0.25".
std::string OffsetMmText(double mm);
