#pragma once
// Toolkit fonts as the window's widgets show them.
#include "Canvas.h"
#include "Font.h"

#include <QFont>

// The same face (or its stand-in) and pixel height, with the screen's usual smoothing.
inline QFont WidgetFont(const TFont& font) {
    QFont result = ToQFont(font);
    result.setStyleStrategy(QFont::PreferDefault);
    return result;
}
