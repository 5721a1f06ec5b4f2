/*
 * Builds the calibration page as page items measured in pixels: millimetre rulers along the top
 * and left edges, a crosshair at CalibrationMarkMm, and a six-line caption. Each print overload
 * opens a printer job with the offsets, adds that one page and returns EndJob's job number. The
 * three-argument overload first looks up the printer's stored offsets.
 */
#include "CalibrationPage.h"

#include "PagePrinter.h"
#include "PrinterCalibration.h"

#include <algorithm>
#include <cmath>

namespace {

// 96 pixels per inch over 25.4 mm per inch, about 3.78 pixels per millimetre.
constexpr double PixelsPerMm = 96 / 25.4;
constexpr double LineMm = 0.2; // every tick and line of the page
constexpr double CrossArmMm = 10;

double Px(double mm) {
    return mm * PixelsPerMm;
}

void AddRect(TPage& page, double leftMm, double topMm, double widthMm, double heightMm) {
    // Built in its place: GCC 12 takes the move of a whole variant for a read of the inactive
    // symbol's vectors (-Wmaybe-uninitialized).
    page.Items.emplace_back(std::in_place_type<TPageRect>,
                            TPageRect{Px(leftMm), Px(topMm), Px(leftMm + widthMm),
                                      Px(topMm + heightMm), clBlack, clBlack});
}

void AddText(TPage& page, double leftMm, double topMm, const std::string& text, int pixels) {
    page.Items.push_back(TPageText{Px(leftMm), Px(topMm), text,
                                   TFont("Arial", -pixels, 0, ANSI_CHARSET, clBlack), clWhite,
                                   false});
}

// Tick length in mm: 5 at every tenth millimetre, 3.5 at every fifth, 2 elsewhere; 20 gives 5, 15
// gives 3.5, 7 gives 2.
double TickMm(int mm) {
    return mm % 10 == 0 ? 5 : mm % 5 == 0 ? 3.5 : 2;
}

// The ticks along one edge, centred on their millimetre; the first lies half off the paper.
void AddRuler(TPage& page, double lengthMm, bool alongTop) {
    // int() truncates the length, so a 215.9 mm Letter width gets ticks up to 215.
    for (int mm = 1; mm <= int(lengthMm); ++mm) {
        // Taking off half of LineMm centres each 0.2 mm tick on its millimetre; mm 1 spans 0.9 to
        // 1.1.
        const double at = mm - LineMm / 2, tick = TickMm(mm);
        if (alongTop)
            AddRect(page, at, 0, LineMm, tick);
        else
            AddRect(page, 0, at, tick, LineMm);
        // Numbers away from the corner, where the two rulers meet.
        if (mm % 10 != 0 || mm < 10) continue;
        const std::string number = std::to_string(mm);
        if (alongTop)
            AddText(page, mm + 0.6, 3.2, number, 9);
        else
            AddText(page, 3.2, mm + 0.4, number, 9);
    }
}

// OffsetMmText gives a sign, but the mark is a plain distance, so a leading '+' is dropped.
std::string MmText(double mm) {
    std::string text = OffsetMmText(mm);
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    return text;
}

} // namespace

// Half the shorter side, floored, then held to 1..50: A4 (210 x 297) gives 105, cut to 50; a 30 x
// 80 label gives 15; a 1 x 1 page gives 0, raised to 1.
double CalibrationMarkMm(double widthMm, double heightMm) {
    return std::max(1.0, std::min(50.0, std::floor(std::min(widthMm, heightMm) / 2)));
}

TPage CalibrationPage(double widthMm, double heightMm, const std::string& printer,
                      TPageOffset inForce) {
    TPage page{widthMm, heightMm, {}};
    AddRuler(page, widthMm, true);
    AddRuler(page, heightMm, false);
    const double mark = CalibrationMarkMm(widthMm, heightMm);
    // A 50 mm mark gets 10 mm arms; a 15 mm mark gets 9 mm arms, so the cross spans 6 to 24 mm.
    const double arm = std::min(CrossArmMm, mark - 6); // clear of the rulers' ticks
    AddRect(page, mark - arm, mark - LineMm / 2, 2 * arm, LineMm);
    AddRect(page, mark - LineMm / 2, mark - arm, LineMm, 2 * arm);
    const std::string at = MmText(mark) + " mm";
    // For a 50 mm mark the caption starts 15 mm from the left and 64 mm down, 4 mm below the
    // cross.
    const double left = std::min(15.0, mark), top = mark + arm + 4;
    const std::string lines[] = {
        "Qubrin calibration page for the printer \"" + printer + "\"",
        "The crosshair's centre should lie " + at + " from the left edge and " + at +
            " from the top edge of the paper.",
        "Offsets in force: X " + OffsetMmText(inForce.XMm) + " mm, Y " + OffsetMmText(inForce.YMm) +
            " mm (positive X moves the print to the right, positive Y down).",
        "Where the crosshair lies further right or lower, lower the offset by the difference;",
        "where it lies further left or higher, raise it:",
        "qubrin-cli printer set \"" + printer + "\" offsetX=MM offsetY=MM",
    };
    double y = top;
    for (const std::string& line : lines) {
        AddText(page, left, y, line, 12);
        y += 5;
    }
    return page;
}

int PrintCalibrationPage(const std::string& printer, double widthMm, double heightMm) {
    return PrintCalibrationPage(printer, widthMm, heightMm,
                                PrintOffsetFor(TPrintTarget::OnPrinter(printer)));
}

int PrintCalibrationPage(const std::string& printer, double widthMm, double heightMm,
                         TPageOffset offset) {
    TPagePrinter pagePrinter;
    // The job opens with the offset before the page is added; EndJob closes it.
    pagePrinter.BeginPrinterJob(printer, "Qubrin calibration page", offset);
    const TPage page = CalibrationPage(widthMm, heightMm, printer, offset);
    pagePrinter.AddPage(page);
    return pagePrinter.EndJob(page).JobId;
}
