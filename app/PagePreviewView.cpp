/*
 * Draws a preview's first page on a grey desk inside a scroll area. The view works out the page's
 * size on screen from the zoom and the page size in millimetres. Refresh sizes the inner sheet
 * widget to that size plus the margins and the shadow, then asks it to repaint. The sheet's paint
 * event reads the preview and page size back through the view, so Refresh must follow any change
 * to them.
 */
#include "PagePreviewView.h"

#include "PagePreview.h"
#include "PageRenderer.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// Pixels per inch at a zoom of 100.
constexpr double ScreenDpi = 96;

// The page and the grey desk around it.
class TPageSheet : public QWidget {
public:
    TPageSheet(const TPagePreviewView& view, QWidget* parent) : QWidget(parent), view_(view) {
        // Every paint fills its whole rectangle, so Qt need not erase first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
        const TPagePreview* preview = view_.Preview();
        if (!preview) return;
        const QSize page = view_.PageSizeOnScreen();
        const int m = TPagePreviewView::DeskMargin;
        // A shadow 3 pixels down and right; Refresh adds these 3 pixels to the sheet.
        painter.fillRect(QRect(m + 3, m + 3, page.width(), page.height()),
                         QColor(0x50, 0x50, 0x50));
        painter.translate(m, m);
        painter.setClipRect(QRect(QPoint(0, 0), page));
        TRenderOptions options;
        options.Dpi = ScreenDpi * preview->GetZoom() / 100.0;
        options.PaintBackground = true;
        if (preview->PageCount() > 0)
            RenderPage(preview->Page(0), painter, options);
        else
            painter.fillRect(QRect(QPoint(0, 0), page), Qt::white);
        painter.setClipping(false);
        painter.setPen(QColor(0x30, 0x30, 0x30));
        painter.setBrush(Qt::NoBrush);
        // The outline lies one pixel outside the page, in the margin.
        painter.drawRect(QRect(QPoint(-1, -1), page + QSize(1, 1)));
    }

private:
    const TPagePreviewView& view_;
};

} // namespace

TPagePreviewView::TPagePreviewView(QWidget* parent) : QScrollArea(parent) {
    setWidget(new TPageSheet(*this, this));
    // The sheet keeps its computed size, so scroll bars appear when it is larger than the view.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    Refresh();
}

void TPagePreviewView::SetPreview(TPagePreview& preview) {
    preview_ = &preview;
    Refresh();
}

QSize TPagePreviewView::PageSizeOnScreen() const {
    if (!preview_) return {};
    // At zoom 100 this is 96 / 25.4 ≈ 3.78 pixels per mm, so a 210 mm width is about 794 pixels.
    const double scale = ScreenDpi * preview_->GetZoom() / 100.0 / 25.4; // pixels per mm
    const double w = preview_->GetPageWidth(puMillimeters) * scale;
    const double h = preview_->GetPageHeight(puMillimeters) * scale;
    // A damaged custom size must not ask for an absurd widget.
    auto pixels = [](double v) {
        // NaN, infinite or at most 1 gives 1 pixel; anything above 20000 is held at 20000.
        return std::isfinite(v) && v > 1 ? int(std::min(v, 20000.0)) : 1;
    };
    return {pixels(w), pixels(h)};
}

void TPagePreviewView::Refresh() {
    const QSize page = PageSizeOnScreen();
    widget()->resize(page.width() + 2 * DeskMargin + 3, page.height() + 2 * DeskMargin + 3);
    widget()->update();
}
