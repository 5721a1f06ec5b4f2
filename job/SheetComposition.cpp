// The preview and the print run: a sheet's cells filled with the label values, their symbols and
// their three text lines.
#include "LabelJob.h"

#include "Convert.h"
#include "Exceptions.h"
#include "FormatList.h"
#include "SheetGrid.h"
#include "ValueSequence.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace {

constexpr TColor EmptyCellOutline = clSilver;

// Millimetres to page pixels, truncated toward zero; beyond the int range it saturates.
int MmToPagePixels(double mm) {
    const double px = std::trunc(ConvertValue(mm, puMillimeters, puPixels));
    if (!(px > INT_MIN)) return std::isnan(px) ? 0 : INT_MIN;
    return px >= INT_MAX ? INT_MAX : int(px);
}

// The symbol's height: the bar height times 1123 / 297 in 32-bit integers (10 mm give 37).
int SymbolHeight(std::int32_t barHeight) {
    return std::int32_t(std::uint32_t(barHeight) * 1123u) / 297;
}

// Every way out of a composition ends the page update and restores the cursor.
class UpdateScope {
public:
    UpdateScope(TPagePreview& preview, IJobReporter& reporter)
        : preview_(preview), reporter_(reporter) {
        reporter_.SetBusy(true);
        preview_.BeginUpdate();
    }
    ~UpdateScope() {
        preview_.EndUpdate();
        reporter_.SetBusy(false);
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    TPagePreview& preview_;
    IJobReporter& reporter_;
};

// The raster picture's height: the cell height × 1123 × (1/297), truncated. A picture has at
// most 32767 rows; a negative or absurd cell height gives none.
int ImageHeight(double cellHeight) {
    const double h = std::trunc(cellHeight * 1123 * (1.0 / 297));
    return h > 0 ? (h < 32767 ? int(h) : 32767) : 0;
}

} // namespace

// The picture starts 0 wide; its height waits for the first label.
void TLabelJob::PrepareBarcodeImage() {
    barcodeImageHeight_ = ImageHeight(Settings.cellHeight);
    barcodeImage.SetSize(0, barcodeImageHeight_);
}

bool TLabelJob::MeasureFirstLabel(int& width) {
    try {
        width = Barcode1.GetWidth();
    } catch (const Exception&) {
        reporter_.Information("The 'Initial String' must be numeric for Code 25 barcode format.");
        return false;
    }
    return true;
}

bool TLabelJob::MakeBarcodeImage() {
    int width = 0;
    if (!MeasureFirstLabel(width)) return false;
    const int height = barcodeImageHeight_;
    // A picture is at most 32767 pixels wide; a wider symbol is cut at its right edge.
    const int wanted = width < 32767 - 5 ? width + 5 : 32767;
    barcodeImage.SetSize(std::max(barcodeImage.Width(), wanted), height);
    Barcode1.SetLeft(0);
    Barcode1.SetTop(0);
    Barcode1.DrawBarcode(barcodeImage);
    return true;
}

void TLabelJob::SetPagePaperSize() {
    const int index = Controls.pageSize.ItemIndex;
    if (index == CustomPageSizeIndex)
        PagePreview1.SetCustomPageSize(Settings.pageWidth, Settings.pageHeight, puMillimeters);
    else if (index >= 0)
        PagePreview1.SetPaperSize(PageSizeList[index].Paper);
    // No entry selected (a damaged file): the paper stays as it was.
}

// A cell that the run's start leaves empty takes no label and no texts; the preview outlines it
// faintly so that the user sees where the first label goes. Printed pages stay free of it.
void TLabelJob::ComposeEmptyCell(TPageCanvas& canvas, const TCell& cell, bool preview) {
    if (!preview) return;
    const double x1 = ConvertValue(cell.X, puMillimeters, puPixels);
    const double y1 = ConvertValue(cell.Y, puMillimeters, puPixels);
    const double x2 = ConvertValue(cell.X + Settings.cellWidth, puMillimeters, puPixels);
    const double y2 = ConvertValue(cell.Y + Settings.cellHeight, puMillimeters, puPixels);
    canvas.Pen.Color = EmptyCellOutline;
    canvas.Brush.Color = EmptyCellOutline;
    // Four lines of one page pixel, inside the cell.
    canvas.Rectangle(x1, y1, x2, y1 + 1);
    canvas.Rectangle(x1, y2 - 1, x2, y2);
    canvas.Rectangle(x1, y1, x1 + 1, y2);
    canvas.Rectangle(x2 - 1, y1, x2, y2);
}

bool TLabelJob::ComposePage(TValueSequence& sequence, TPageCanvas& canvas, int page, bool preview,
                            TPrintRunResult* run) {
    const LabelJobSettings& s = Settings;
    const TEditControl* lines[3] = {&Controls.string1, &Controls.string2, &Controls.string3};
    const char* texts[3] = {s.text1, s.text2, s.text3};
    const double lefts[3] = {s.text1Left, s.text2Left, s.text3Left};
    const double tops[3] = {s.text1Top, s.text2Top, s.text3Top};
    const auto command =
        preview ? TValueSequence::TCommand::Preview : TValueSequence::TCommand::PrintRun;
    bool firstLabel = true; // the preview's picture is of the first label, wherever it starts

    const auto composeLabel = [&](const TCell& cell) {
        if (run && labelLimit_ >= 0 && run->Labels >= labelLimit_) return true; // past a reprint
        if (Controls.printBarcode.Checked) {
            if (!NextLabelValue(sequence, command)) return false;
            if (preview && firstLabel && !MakeBarcodeImage()) return false;
            firstLabel = false;
            Barcode1.SetLeft(MmToPagePixels(cell.X + s.barcodeLeft));
            Barcode1.SetTop(MmToPagePixels(cell.Y + s.barcodeTop));
            Barcode1.DrawBarcode(canvas);
            if (OnLabelValue) OnLabelValue(page, Barcode1.GetText());
            if (run && OnPrintRunLabel) OnPrintRunLabel(page, Barcode1.GetText());
            if (run && composedValues_) composedValues_->push_back(Barcode1.GetText());
            if (run) {
                if (run->Labels == 0) run->FirstValue = Barcode1.GetText();
                run->LastValue = Barcode1.GetText();
                ++run->Labels;
            }
            sequence.Advance();
        }
        if (Controls.printString.Checked) {
            for (int i = 0; i < 3; ++i) {
                canvas.Font = lines[i]->Font;
                canvas.TextOutLeft(cell.X + lefts[i], cell.Y + tops[i],
                                   std::string(texts[i], strnlen(texts[i], JobTextFieldSize)),
                                   puMillimeters);
            }
        }
        return true;
    };
    return WalkSheetGrid(s, runStart_.EmptyCellsOn(page), composeLabel,
                         [&](const TCell& cell) { ComposeEmptyCell(canvas, cell, preview); });
}

// What the preview and the print run do first: gather, set the symbol's height, start the
// sequence (which may end the command with its message) and prepare the first label's picture.
// A print run does not start on a text that does not convert: it would print the pages with the
// values of an earlier gathering, which the user did not ask for.
bool TLabelJob::StartCommand(TValueSequence& sequence, bool endOnConversionError) {
    if (!GatherJobSettings() && endOnConversionError) return false;
    if (!GatherStartLabel()) return false;
    Barcode1.SetHeight(SymbolHeight(Settings.barHeight));
    if (!sequence.Start(Settings, Controls.codeFormat.ItemIndex)) return false;
    PrepareBarcodeImage();
    return true;
}

bool TLabelJob::NextLabelValue(TValueSequence& sequence, TValueSequence::TCommand command) {
    if (sequence.NextValue(command)) return true;
    // The preview runs once before the window shows; only then is there no box to focus.
    RejectInitialString(Controls, reporter_,
                        command == TValueSequence::TCommand::PrintRun || WindowShowing);
    return false;
}

bool TLabelJob::refreshClick() {
    TValueSequence sequence(Barcode1, reporter_);
    if (!StartCommand(sequence, false)) return false;
    {
        const UpdateScope update(PagePreview1, reporter_);
        PagePreview1.Clear();
        SetPagePaperSize();
        try {
            if (!ComposePage(sequence, PagePreview1.Canvas(), 0, true, nullptr)) return false;
        } catch (const Exception& e) {
            reporter_.Error(e.Message()); // a later label that its symbology cannot encode
            return false;
        }
    }
    WarnIfSheetIsCut(); // once the preview shows the sheet
    WarnIfLabelsMisread();
    return true;
}

bool TLabelJob::GatherStartLabel() {
    const long long cells = SheetCellCount(Settings);
    TUpDownControl& spinner = Controls.startUpDown;
    spinner.Max = int(std::clamp<long long>(cells, 1, MaxCellsPerPage));
    spinner.Position = std::clamp(spinner.Position, spinner.Min, spinner.Max);
    std::int32_t start = 1;
    try {
        start = StrToInt(Controls.startLabel.Text);
    } catch (const EConvertError& e) {
        reporter_.Error(e.Message() + ".");
        return false;
    }
    if (const std::string problem = StartLabelProblem(start, cells); !problem.empty()) {
        reporter_.Error(problem);
        return false;
    }
    spinner.Position = start;
    runStart_.EmptyCells = start - 1;
    return true;
}

void TLabelJob::WarnIfSheetIsCut() {
    if (SheetIsCut(Settings)) reporter_.Warning(CutSheetPreviewMessage(SheetCellCount(Settings)));
}

bool TLabelJob::RefuseCutSheet() {
    if (!SheetIsCut(Settings)) return false;
    reporter_.Error(CutSheetPrintMessage(SheetCellCount(Settings)));
    return true;
}

std::int64_t TLabelJob::SheetLabelCount() const {
    if (!Controls.printBarcode.Checked) return 0;
    std::int64_t labels = 0;
    WalkSheetGrid(Settings, runStart_, 0, [&](const TCell&) { return ++labels, true; });
    return labels;
}

bool TLabelJob::PreviewValues(std::optional<std::int64_t> count,
                              const std::function<void(const std::string& value)>& onValue) {
    if (!GatherStartLabel()) return false;
    const std::int64_t labels = count ? *count : SheetLabelCount();
    if (!count && labels > 0) WarnIfSheetIsCut(); // a sheet's worth: what the preview leaves out
    TValueSequence sequence(Barcode1, reporter_);
    if (!sequence.Start(Settings, Controls.codeFormat.ItemIndex)) return false;
    // Print Barcode off: no label is given a value and the counter stays, whatever the count.
    if (!Controls.printBarcode.Checked) return true;
    for (std::int64_t i = 0; i < labels; ++i) {
        if (!NextLabelValue(sequence, TValueSequence::TCommand::Preview)) return false;
        if (i == 0) {
            int width = 0;
            if (!MeasureFirstLabel(width)) return false;
        } else {
            try {
                Barcode1.GetWidth(); // what drawing the label would raise
            } catch (const Exception& e) {
                reporter_.Error(e.Message());
                return false;
            }
        }
        onValue(Barcode1.GetText());
        sequence.Advance();
    }
    return true;
}
