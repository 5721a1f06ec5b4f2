/*
 * Paints a measure as drawings show it: a line with open arrow heads at both ends and an optional
 * label centred on a patch of the background. Each setter stores its value and calls update(), so
 * the next paint uses it; a vertical line is the horizontal drawing turned a quarter.
 */
#include "TDimensionLine.h"

#include <QPainter>

TDimensionLine::TDimensionLine(QWidget* parent) : QWidget(parent) {
    // Mouse events go through to the widgets beneath, so the line can lie over the form without
    // catching clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TDimensionLine::SetOrientation(Qt::Orientation orientation) {
    orientation_ = orientation;
    update();
}

void TDimensionLine::SetLabel(const QString& label) {
    label_ = label;
    update();
}

void TDimensionLine::SetArrowSize(int size) {
    arrowSize_ = size;
    update();
}

void TDimensionLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    // The half-pixel inset puts the one-pixel strokes on pixel centres, so they stay sharp.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double a = arrowSize_;
    // Draw along x; a vertical line is the same drawing turned a quarter.
    double length = r.width();
    // The origin moves to the bottom left and the axes turn by -90 degrees, so x runs up the
    // widget and length becomes its height.
    if (orientation_ == Qt::Vertical) {
        p.translate(r.left(), r.bottom());
        p.rotate(-90);
        length = r.height();
    } else {
        p.translate(r.left(), r.top());
    }
    const double across = orientation_ == Qt::Vertical ? r.width() : r.height();
    const double mid = across / 2;
    p.drawLine(QPointF(0, mid), QPointF(length, mid));
    // Open arrow heads: two strokes at each end.
    const double spread = a * 0.45;
    p.drawLine(QPointF(0, mid), QPointF(a, mid - spread));
    p.drawLine(QPointF(0, mid), QPointF(a, mid + spread));
    p.drawLine(QPointF(length, mid), QPointF(length - a, mid - spread));
    p.drawLine(QPointF(length, mid), QPointF(length - a, mid + spread));
    if (label_.isEmpty()) return;
    // The label sits on the line, on a patch of the background.
    const QFontMetricsF metrics(font());
    // The patch is 6 wider than the text, 3 on each side, so the line stops short of the letters.
    const QSizeF text(metrics.horizontalAdvance(label_) + 6, metrics.height());
    const QRectF box((length - text.width()) / 2, mid - text.height() / 2, text.width(),
                     text.height());
    p.fillRect(box, palette().window());
    p.drawText(box, Qt::AlignCenter, label_);
}
