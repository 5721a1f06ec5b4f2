#include "PageCanvas.h"

#include "Ansi.h"

#include <QFontMetricsF>

void TPageCanvas::TextOutLeft(double x, double y, std::string_view text, TPageUnit unit) {
    TPageText item{ConvertValue(x, unit, puPixels), ConvertValue(y, unit, puPixels),
                   std::string(text), Font, Brush.Color};
    Page().Items.push_back(std::move(item));
}

void TPageCanvas::TextOut(int x, int y, std::string_view text, TPageUnit unit) {
    TextOutLeft(x, y, text, unit);
}

void TPageCanvas::Rectangle(double x1, double y1, double x2, double y2, TPageUnit unit) {
    Page().Items.emplace_back(std::in_place_type<TPageRect>,
                              TPageRect{ConvertValue(x1, unit, puPixels),
                                        ConvertValue(y1, unit, puPixels),
                                        ConvertValue(x2, unit, puPixels),
                                        ConvertValue(y2, unit, puPixels), Pen.Color, Brush.Color});
}

void TPageCanvas::DrawSymbol(TPageSymbol symbol) {
    Page().Items.push_back(std::move(symbol));
}

TPageValue PageTextWidth(const TFont& font, std::string_view text) {
    // Qt keeps no glyphs of large fonts and loads each one again at every measurement, which made
    // a sheet of labels with a huge code text font take seconds. The advances of an outline font
    // grow in proportion to its size, so a larger font is measured at this size and scaled.
    constexpr int MeasuringSize = 256;
    QFont qfont = ToQFont(font);
    double scale = 1;
    if (qfont.pixelSize() > MeasuringSize) {
        scale = double(qfont.pixelSize()) / MeasuringSize;
        qfont.setPixelSize(MeasuringSize);
    }
    const QFontMetricsF metrics(qfont);
    return TPageValue(metrics.horizontalAdvance(AnsiToQString(text)) * scale, puPixels);
}
