/*
 * Keeps the preview's pages, all of one paper size, and a canvas that draws on the last of them.
 * Size and zoom changes call OnChange, but only when no update is open.
 */
#include "PagePreview.h"

#include <algorithm>

// Starts with one empty page, so the canvas always has a page to draw on.
TPagePreview::TPagePreview() {
    pages_.push_back(TPage{widthMm_, heightMm_, {}});
    canvas_.SetPage(pages_.back());
}

void TPagePreview::EndUpdate() {
    // Only the EndUpdate that brings the count to zero reports a change; an extra EndUpdate with
    // none open does nothing.
    if (updating_ > 0 && --updating_ == 0) Changed();
}

void TPagePreview::Clear() {
    pages_.clear();
    pages_.push_back(TPage{widthMm_, heightMm_, {}});
    // Clearing leaves one empty page, not none, and the canvas must be pointed at it again.
    canvas_.SetPage(pages_.back());
}

void TPagePreview::NewPage() {
    pages_.push_back(TPage{widthMm_, heightMm_, {}});
    // push_back may move the pages in memory, so the canvas is pointed at the new last page after
    // each push.
    canvas_.SetPage(pages_.back());
}

void TPagePreview::SetPaperSize(TPaperSize size) {
    paper_ = size;
    // Custom keeps the size already in widthMm_ and heightMm_; every page, drawn or not, takes the
    // new size.
    if (size != Custom) {
        heightMm_ = PaperDimensions[size].HeightMm;
        widthMm_ = PaperDimensions[size].WidthMm;
    }
    for (TPage& page : pages_) {
        page.WidthMm = widthMm_;
        page.HeightMm = heightMm_;
    }
    Changed();
}

void TPagePreview::SetCustomPageSize(double width, double height, TPageUnit unit) {
    widthMm_ = ConvertValue(width, unit, puMillimeters);
    heightMm_ = ConvertValue(height, unit, puMillimeters);
    SetPaperSize(Custom);
}

double TPagePreview::GetPageWidth(TPageUnit unit) const {
    return ConvertValue(widthMm_, puMillimeters, unit);
}

double TPagePreview::GetPageHeight(TPageUnit unit) const {
    return ConvertValue(heightMm_, puMillimeters, unit);
}

void TPagePreview::SetZoom(int percent) {
    zoom_ = std::clamp(percent, MinZoom, MaxZoom);
    Changed();
}

void TPagePreview::Changed() {
    if (!IsUpdating() && OnChange) OnChange();
}
