#pragma once
// A shift of everything on a page, in millimetres: a printer's calibration. Positive X moves the
// print to the right, positive Y down.
struct TPageOffset {
    double XMm = 0, YMm = 0;

    friend bool operator==(const TPageOffset&, const TPageOffset&) = default;
};
