#pragma once
// The page preview: a document of pages of one paper size, the page canvas that draws on the
// current page, and zoom. It is only the document that the screen shows: a print run composes
// its pages elsewhere and sends them to its own target (see TPagePrinter).
#include "PageCanvas.h"
#include "PageModel.h"
#include "PaperSize.h"

#include <deque>
#include <functional>

class TPagePreview {
public:
    TPagePreview();

    // Bracket each composition; the display is refreshed when the last EndUpdate comes.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();
    bool IsUpdating() const { return updating_ > 0; }

    // Drops all pages; drawing then goes to one empty first page.
    void Clear();
    // Appends a page of the current paper size, which receives the drawing from then on.
    void NewPage();

    void SetPaperSize(TPaperSize size);
    TPaperSize GetPaperSize() const { return paper_; }
    void SetCustomPageSize(double width, double height, TPageUnit unit);
    double GetPageWidth(TPageUnit unit) const;
    double GetPageHeight(TPageUnit unit) const;

    int GetZoom() const { return zoom_; }
    void SetZoom(int percent); // held within MinZoom to MaxZoom
    int ZoomIncrement = 30;
    int MinZoom = 5;
    int MaxZoom = 400;

    TPageCanvas& Canvas() { return canvas_; }

    int PageCount() const { return int(pages_.size()); }
    const TPage& Page(int index) const { return pages_[std::size_t(index)]; }
    TPage& CurrentPage() { return pages_.back(); }

    // Called when the display should show new content (the last EndUpdate, a new paper size,
    // a new zoom).
    std::function<void()> OnChange;

private:
    void Changed();

    int updating_ = 0;
    TPaperSize paper_ = A4;
    double widthMm_ = 210, heightMm_ = 297;
    int zoom_ = 100;
    std::deque<TPage> pages_; // pages stay in place as pages are added: the canvas points to one
    TPageCanvas canvas_;
};
