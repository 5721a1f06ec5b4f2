#include "LabelJob.h"

#include "Ansi.h"
#include "AnsiCase.h"
#include "Convert.h"
#include "Exceptions.h"
#include "FormatList.h"
#include "JobFields.h"
#include "LogFont.h"
#include "SetupWizard.h"

#include <algorithm>

namespace {

// One field of the record into its control.
void ShowField(const TJobFieldInfo& f, const LabelJobSettings& s, TJobControls& c, char separator) {
    const TFieldControl& control = f.Control;
    switch (control.Kind) {
    case TControlKind::Box:
    case TControlKind::PageBox:
    case TControlKind::Spinner:
        (c.*control.Box).Text = FieldValueText(s, f, separator);
        // A spinner takes the low 16 bits and holds them within its range, so a stored bar
        // height or length outside it reaches the box clamped (1 to 100, 0 to 40).
        if (control.Spinner)
            TJobControls::SetSpinner(c.*control.Spinner, c.*control.Box,
                                     std::int16_t(FieldNumber(s, f) & 0xFFFF));
        break;
    case TControlKind::Check:
        (c.*control.Check).Checked = FieldNumber(s, f) != 0;
        break;
    case TControlKind::PageSize:
    case TControlKind::Format:
        // A position that names no entry selects none.
        (c.*control.List).SetItemIndex(int(FieldNumber(s, f)));
        break;
    case TControlKind::Printer: {
        // The stored printer only where it is in the list; otherwise the default stays selected.
        TListControl& list = c.*control.List;
        const std::int64_t index = FieldNumber(s, f);
        if (index >= 0 && index < std::int64_t(list.Items.size())) list.SetItemIndex(int(index));
        break;
    }
    }
}

// The Initial String as stored: upper-cased for every format but Code 128 and EAN128, and when
// no format is selected. The box keeps what the user typed.
std::string StoredInitialString(const TJobControls& c) {
    const int format = c.codeFormat.ItemIndex;
    return format == 0 || format == 1 ? c.barcodeText.Text : AnsiUpperCase(c.barcodeText.Text);
}

// One control into its field of the record; a text that does not convert raises EConvertError
// and leaves the field as it was.
void GatherField(const TJobFieldInfo& f, const TJobControls& c, LabelJobSettings& s,
                 char separator) {
    const TFieldControl& control = f.Control;
    switch (control.Kind) {
    case TControlKind::Box:
    case TControlKind::PageBox:
    case TControlKind::Spinner: {
        const std::string& text = (c.*control.Box).Text;
        if (f.Kind == TFieldKind::Text)
            SetFieldText(s, f, f.Id == TJobField::initialString ? StoredInitialString(c) : text);
        else if (f.Kind == TFieldKind::Real)
            SetFieldReal(s, f, StrToFloat(text, separator));
        else
            SetFieldNumber(s, f, StrToInt(text));
        break;
    }
    case TControlKind::Check:
        SetFieldNumber(s, f, (c.*control.Check).Checked ? 1 : 0);
        break;
    case TControlKind::PageSize:
    case TControlKind::Format:
    case TControlKind::Printer:
        SetFieldNumber(s, f, (c.*control.List).ItemIndex); // −1 when nothing is selected
        break;
    }
}

// A file's name for a message: the job's texts are Windows-1252, file names UTF-8.
std::string MessageFileName(const std::filesystem::path& file) {
    return QStringToAnsi(QString::fromStdString(file.filename().string()));
}

// Two names of one file, the one perhaps a link to the other or not there any more.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error)) return true;
    const auto canonicalA = std::filesystem::weakly_canonical(a, error);
    if (error) return a == b;
    const auto canonicalB = std::filesystem::weakly_canonical(b, error);
    return error ? a == b : canonicalA == canonicalB;
}

TBarcodeSymbol& DesignBarcode(TBarcodeSymbol& symbol) {
    // The window's design values of Barcode1.
    symbol.SetTop(88);
    symbol.SetLeft(16);
    symbol.SetShowText(bcoBoth);
    symbol.SetShowTextPosition(stpBottomCenter);
    symbol.ShowTextFont() = TFont("MS Sans Serif", -11, 0, DEFAULT_CHARSET, clWindowText);
    return symbol;
}

} // namespace

TLabelJob::TLabelJob(IJobReporter& reporter, char decimalSeparator)
    : reporter_(reporter), separator_(decimalSeparator) {
    DesignBarcode(Barcode1);
}

bool TLabelJob::LoadAtStart(const std::filesystem::path& file) {
    const TJobFileContents contents = ReadJobFile(file);
    unreadableFile_ = contents.Unreadable.empty() ? std::filesystem::path() : file;
    unreadableReason_ = contents.Unreadable;
    if (contents.Opened) {
        Settings = contents.Record;
        TEditControl* boxes[JobFontCount] = {&Controls.barcodeText, &Controls.string1,
                                             &Controls.string2, &Controls.string3};
        for (std::size_t i = 0; i < contents.FontsRead; ++i) {
            boxes[i]->Font = LogFontToFont(contents.Fonts[i], boxes[i]->Font);
            if (i == 0) Barcode1.ShowTextFont().Assign(boxes[i]->Font);
        }
        ShowJobSettings();
    } else {
        Controls.barcodeText.Text = "VORDA-";
        Controls.pageSize.SetItemIndex(1);   // A4
        Controls.codeFormat.SetItemIndex(0); // Code 128
    }
    displayTextClick();
    Barcode1.SetTop(0);
    Barcode1.SetLeft(0);
    Barcode1.SetHeight(100);
    Barcode1.SetAngle(0);
    pageSizeChange();
    return contents.Opened;
}

void TLabelJob::ShowJobSettings() {
    for (const TJobField id : ShowOrder)
        ShowField(JobField(id), Settings, Controls, separator_);
    displayTextClick();
}

bool TLabelJob::GatherJobSettings() {
    try {
        for (const TJobField id : GatherOrder)
            GatherField(JobField(id), Controls, Settings, separator_);
    } catch (const EConvertError& e) {
        reporter_.Error(e.Message() + ".");
        return false;
    }
    return true;
}

std::string TLabelJob::UnreadableJobFileMessage() const {
    if (unreadableReason_.empty()) return {};
    return "The job file " + MessageFileName(unreadableFile_) +
           " could not be read: " + unreadableReason_ + ".";
}

bool TLabelJob::Save(const std::filesystem::path& file) {
    return WriteJob(file, false);
}

std::string TLabelJob::JobBytes() {
    GatherJobSettings();
    const std::array<LOGFONTA, JobFontCount> fonts = {
        FontToLogFont(Controls.barcodeText.Font), FontToLogFont(Controls.string1.Font),
        FontToLogFont(Controls.string2.Font), FontToLogFont(Controls.string3.Font)};
    return JobFileBytes(Settings, fonts);
}

void TLabelJob::SaveContinuation() {
    if (!jobFile_.empty()) WriteJob(jobFile_, true);
}

bool TLabelJob::WriteJob(const std::filesystem::path& file, bool failureIsWarning) {
    auto report = [&](const std::string& message) {
        failureIsWarning ? reporter_.Warning(message) : reporter_.Error(message);
    };
    if (!unreadableReason_.empty() && SameFile(file, unreadableFile_)) {
        report("The job was not saved: " + MessageFileName(file) + " could not be read at start (" +
               unreadableReason_ + "), and it is left as it is.");
        return false;
    }
    const std::string reason = WriteFileReplacing(file, JobBytes());
    if (reason.empty()) return true;
    report("The job could not be saved to " + MessageFileName(file) + ": " + reason + ".");
    return false;
}

void TLabelJob::displayTextClick() {
    Barcode1.SetShowText(Controls.displayText.Checked ? bcoCode : bcoNone);
}

void TLabelJob::pageSizeChange() {
    TJobControls& c = Controls;
    // No selection (only a damaged file leads there) leaves the preview's paper as it was.
    const int index = c.pageSize.ItemIndex;
    if (index >= 0) PagePreview1.SetPaperSize(PageSizeList[index].Paper);
    const bool custom = PagePreview1.GetPaperSize() == Custom;
    if (!custom) {
        c.pageHeight.Text = FloatToStr(PagePreview1.GetPageHeight(puMillimeters), separator_);
        c.pageWidth.Text = FloatToStr(PagePreview1.GetPageWidth(puMillimeters), separator_);
    }
    for (TEditControl* box : {&c.pageHeight, &c.pageWidth}) {
        box->ReadOnly = !custom;
        box->Color = custom ? clWindow : ReadOnlyBoxColor;
    }
}

void TLabelJob::codeFormatChange() {
    if (Controls.codeFormat.ItemIndex < 4) return; // Code 128, EAN128, Code 39, Code 93
    for (char ch : Controls.barcodeText.Text) {
        if (ch < '0' || ch > '9') { // a byte of 128 or more is no digit either
            reporter_.Information(
                "The 'Initial String' must be numeric for Code 25 barcode format.");
            Controls.barcodeText.Text.clear();
            reporter_.FocusInitialString();
            return;
        }
    }
}

bool TLabelJob::settingButtonClick(const std::function<void(TSetupWizard&)>& showModal) {
    TSetupWizard wizard(reporter_, separator_);
    wizard.CopyFrom(Controls);
    wizard.colChange();
    wizard.rowChange();
    wizard.previousButtonClick();
    showModal(wizard);
    if (wizard.Result() != TSetupWizard::TResult::Ok) return false;
    wizard.CopyTo(Controls);
    refreshClick();
    return true;
}
