#pragma once
// The page preview on the screen: the preview's first page drawn at its zoom (100 % is the page
// at 96 pixels to the inch) on a grey desk, scrollable when it is larger than the view.
#include <QScrollArea>

class TPagePreview;

class TPagePreviewView : public QScrollArea {
    Q_OBJECT
public:
    // Shows an empty desk until it is given a preview.
    explicit TPagePreviewView(QWidget* parent = nullptr);

    // The preview shown from now on; it must outlive the view.
    void SetPreview(TPagePreview& preview);
    const TPagePreview* Preview() const { return preview_; }

    // Takes the preview's current page size, zoom and content. The preview's document holds
    // only what the previews compose (a print run composes its pages elsewhere), and a preview
    // runs to its end without returning to the event loop, so what is shown is always a whole
    // sheet.
    void Refresh();

    // The widget that shows the page, and where on it the page's top-left corner lies.
    QWidget* Sheet() const { return widget(); }
    static constexpr int DeskMargin = 8;
    // The page's size on the screen at the current zoom; empty without a preview.
    QSize PageSizeOnScreen() const;

private:
    TPagePreview* preview_ = nullptr;
};
