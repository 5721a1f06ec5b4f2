#pragma once
// One label product of the database as it is written: its name, its paper, the shape of its
// labels and the grids (layouts) in which they sit on the sheet. Lengths are points.
#include <string>
#include <vector>

enum class TLabelShape { None, Rectangle, Round, Ellipse, Cd, Continuous, Path };

// nx × ny labels; the first one x0, y0 from the sheet's left and top edges, the next ones dx and
// dy further (the pitch).
struct TLabelLayout {
    int Nx = 0, Ny = 0;
    double X0 = 0, Y0 = 0, Dx = 0, Dy = 0;
};

struct TLabelProduct {
    std::string Brand, Part, Description; // UTF-8
    std::string PaperId; // a paper-sizes.xml id, or "Other"/"roll" with the template's own size
    double PaperWidthPt = 0, PaperHeightPt = 0; // the template's own size, where it gives one
    std::string EquivOf;                        // the part of the same brand this one copies
    TLabelShape Shape = TLabelShape::None;
    int LabelElements = 0;                      // label descriptions in the template
    double LabelWidthPt = 0, LabelHeightPt = 0; // rectangles only
    std::vector<TLabelLayout> Layouts;
    std::string Problem;               // why the product cannot be read; empty when it can
    std::vector<std::string> Warnings; // what was taken in place of a bad value
    std::string Source;                // "file:line" of the template

    std::string Name() const { return Brand + " " + Part; }
};

const char* ShapeName(TLabelShape shape); // "rectangular", "round", "CD", ...
