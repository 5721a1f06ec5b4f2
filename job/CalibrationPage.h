#pragma once
// The calibration page: rulers in millimetres along the paper's top and left edges (a tick every
// millimetre, a longer one every 5, numbered every 10) and a crosshair at a known place, with a
// caption that says where the crosshair should be and which offsets were in force. Printed on a
// printer, it shows by how much that printer shifts the page.
#include "PageModel.h"
#include "PageOffset.h"

#include <string>

// Where the crosshair's centre is, in mm from the left and from the top edge: 50 mm, or the
// middle of a page too small for that, in whole millimetres.
double CalibrationMarkMm(double widthMm, double heightMm);

// The page, of the given paper, for the printer with the offsets in force there.
TPage CalibrationPage(double widthMm, double heightMm, const std::string& printer,
                      TPageOffset inForce);

// Prints the calibration page on the printer with its stored offsets; returns the print server's
// job number. Raises Exception when the printer is not there or does not print it.
int PrintCalibrationPage(const std::string& printer, double widthMm, double heightMm);
// The same with offsets to try before they are stored.
int PrintCalibrationPage(const std::string& printer, double widthMm, double heightMm,
                         TPageOffset offset);
