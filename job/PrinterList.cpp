// The printer list of the main window: the system's printers by name and the PDF file entry, and
// the start-up that selects the printer this user chose last.
#include "LabelJob.h"

#include "PagePrinter.h"
#include "PrinterChoice.h"

void TLabelJob::FillPrinterList() {
    Controls.printer.Items = TPagePrinter::Printers();
    Controls.printer.Items.push_back(PdfFileEntry);
    Controls.printer.SetItemIndex(Controls.printer.IndexOf(TPagePrinter::DefaultPrinter()));
}

bool TLabelJob::PdfFileSelected() const {
    const TListControl& list = Controls.printer;
    return list.ItemIndex >= 0 && list.ItemIndex == int(list.Items.size()) - 1 &&
           list.Items.back() == PdfFileEntry;
}

void TLabelJob::RefreshPrinterList() {
    const std::string selected = SelectedPrinter();
    FillPrinterList();
    if (!selected.empty()) SelectPrinter(selected);
}

std::string TLabelJob::SelectedPrinter() const {
    const TListControl& list = Controls.printer;
    return list.ItemIndex >= 0 ? list.Items[std::size_t(list.ItemIndex)] : std::string();
}

bool TLabelJob::SelectPrinter(const std::string& name) {
    const int index = Controls.printer.IndexOf(name);
    if (index < 0) return false;
    Controls.printer.SetItemIndex(index);
    return true;
}

bool TLabelJob::StartUp(const std::filesystem::path& file) {
    FillPrinterList();
    jobFile_ = file;                     // where a print run saves its continuation
    const bool read = LoadAtStart(file); // selects the job file's printer by its position
    // The printer chosen last, by name, wins over a position that may name another one now.
    SelectPrinter(RememberedPrinter());
    // The paper of the first preview, from the record as read (which the boxes show): a print run
    // without a preview before it takes this paper, in the window and on the command line.
    SetPagePaperSize();
    return read;
}
