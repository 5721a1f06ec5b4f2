#include "TBarCodeForm.h"

#include "Ansi.h"
#include "PagePreviewView.h"
#include "PrinterChoice.h"
#include "SetupWizard.h"
#include "THelpWindow.h"
#include "TSettingWizardForm.h"
#include "WidgetFonts.h"
#include "ui_TBarCodeForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QWindow>

namespace {

constexpr const char* HelpFileName = "Qubrin.htm";

// The system's decimal separator, where it is one byte of the code page; '.' otherwise.
char SystemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 0x80 ? char(point[0].unicode()) : '.';
}

} // namespace

TBarCodeForm::TBarCodeForm(IUserInteraction& ui, QString installedHelpFile, QWidget* parent)
    : QWidget(parent), ui_(ui), installedHelpFile_(std::move(installedHelpFile)),
      job_(*this, SystemDecimalSeparator()), widgets_(std::make_unique<Ui::TBarCodeForm>()) {
    // 1. The window and its controls. The window's own font, "MS Sans Serif" of height -11 (8
    // points), is a pixel height, which a Designer file cannot hold.
    setFont(WidgetFont(TFont("MS Sans Serif", -11)));
    widgets_->setupUi(this);
    BindControls();
    ConnectCommands();
    const QSize screen = ui_.ScreenSize();
    move(std::max(0, (screen.width() - DesignOuterSize.width()) / 2),
         std::max(0, (screen.height() - DesignOuterSize.height()) / 2));
    // 2. Maximised on a screen of exactly 800 × 600.
    if (screen == QSize(800, 600)) setWindowState(windowState() | Qt::WindowMaximized);
    // 3. The printers, the one chosen last selected by its name, else the default; a system
    // without any still opens the window (with the PDF file entry).
    // 4. barcodeImage is the job's, empty until the first preview.
    // 5 to 7. The job from Qubrin.cfg or the defaults, the symbol's place, the page size.
    widgets_->PagePreview1->SetPreview(job_.PagePreview1);
    job_.PagePreview1.OnChange = [this] { widgets_->PagePreview1->Refresh(); };
    job_.StartUp(JobFileName);
    // A job file that is there but cannot be read: the window works on the defaults, and the
    // file is not overwritten when it closes.
    if (const std::string unreadable = job_.UnreadableJobFileMessage(); !unreadable.empty())
        Error(unreadable + " The window shows the default job and will not overwrite the file.");
    else
        job_.OfferLedgerContinuation(); // a run printed whose continuation was never saved
    // 8. The first sheet.
    job_.refreshClick();
    WidgetsFromControls();
    widgets_->PagePreview1->Refresh();
}

TBarCodeForm::~TBarCodeForm() {
    job_.PagePreview1.OnChange = nullptr;
}

TPagePreviewView& TBarCodeForm::PreviewView() {
    return *widgets_->PagePreview1;
}

QString TBarCodeForm::InstalledHelpFile() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(HelpFileName);
    if (QFileInfo::exists(beside)) return beside;
    return QDir::cleanPath(programDir.filePath(QUBRIN_HELP_FROM_BINDIR));
}

void TBarCodeForm::ConnectCommands() {
    const Ui::TBarCodeForm& w = *widgets_;
    const std::pair<QAbstractButton*, void (TBarCodeForm::*)()> buttons[] = {
        {w.fontButton, &TBarCodeForm::fontButtonClick},
        {w.BitBtn3, &TBarCodeForm::BitBtn3Click},
        {w.string1F, &TBarCodeForm::string1FClick},
        {w.string2F, &TBarCodeForm::string2FClick},
        {w.string3F, &TBarCodeForm::string3FClick},
        {w.settingButton, &TBarCodeForm::settingButtonClick},
        {w.refresh, &TBarCodeForm::refreshClick},
        {w.zoomIn, &TBarCodeForm::zoomInClick},
        {w.zoomOut, &TBarCodeForm::zoomOutClick},
        {w.helpButton, &TBarCodeForm::helpButtonClick},
        {w.print, &TBarCodeForm::printClick},
        {w.BitBtn1, &TBarCodeForm::BitBtn1Click},
        {w.history, &TBarCodeForm::historyClick},
        {w.calibrateButton, &TBarCodeForm::calibrateClick},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });

    // The printer list is read again when it opens, and the entry chosen is remembered by its
    // name for this user.
    w.printer->BeforePopup = [this] {
        ControlsFromWidgets();
        job_.RefreshPrinterList();
        WidgetsFromControls();
    };
    connect(w.printer, &QComboBox::activated, this,
            [this] { Command([this] { RememberPrinter(job_.SelectedPrinter()); }); });

    // The handlers of the lists and check boxes run on the user's choice only.
    connect(w.pageSize, &QComboBox::activated, this, [this] { pageSizeChange(); });
    connect(w.codeFormat, &QComboBox::activated, this, [this] { codeFormatChange(); });
    for (const CheckBinding& check : checks_)
        connect(check.widget, &QCheckBox::clicked, this, [this] { displayTextClick(); });
}

void TBarCodeForm::Command(const std::function<void()>& body) {
    ControlsFromWidgets();
    try {
        body();
    } catch (const std::exception& e) {
        Error(e.what());
    }
    WidgetsFromControls();
}

void TBarCodeForm::pageSizeChange() {
    Command([this] { job_.pageSizeChange(); });
}

void TBarCodeForm::codeFormatChange() {
    Command([this] { job_.codeFormatChange(); });
}

void TBarCodeForm::displayTextClick() {
    Command([this] { job_.displayTextClick(); });
}

void TBarCodeForm::zoomInClick() {
    Command([this] {
        TPagePreview& p = job_.PagePreview1;
        p.SetZoom(p.GetZoom() + p.ZoomIncrement); // held at the preview's maximum
    });
}

void TBarCodeForm::zoomOutClick() {
    Command([this] {
        // Only while a whole step fits: 100, 70, 40, 10, and there it stays.
        TPagePreview& p = job_.PagePreview1;
        if (p.ZoomIncrement < p.GetZoom()) p.SetZoom(p.GetZoom() - p.ZoomIncrement);
    });
}

void TBarCodeForm::helpButtonClick() {
    // The working directory's copy first; a missing file gives no message.
    const QString local = QDir::current().absoluteFilePath(HelpFileName);
    if (QFileInfo::exists(local))
        OpenHelp(local);
    else if (!installedHelpFile_.isEmpty() && QFileInfo::exists(installedHelpFile_))
        OpenHelp(installedHelpFile_);
}

// With the desktop's viewer; where the desktop has none, in a window of the program's own.
void TBarCodeForm::OpenHelp(const QString& page) {
    if (ui_.OpenWithDesktop(page)) return;
    if (!helpWindow_) helpWindow_ = new THelpWindow(this);
    helpWindow_->ShowPage(page);
}

void TBarCodeForm::BitBtn1Click() {
    close();
}

void TBarCodeForm::refreshClick() {
    Command([this] { job_.refreshClick(); });
}

// The setup wizard works on copies of thirteen values; when it is completed they come back and
// a preview runs.
void TBarCodeForm::settingButtonClick() {
    Command([this] {
        job_.settingButtonClick([this](TSetupWizard& wizard) {
            TSettingWizardForm form(wizard, this);
            ui_.RunModal(form);
        });
    });
}

void TBarCodeForm::closeEvent(QCloseEvent* event) {
    // FormClose: a value that does not convert is reported while gathering and the job is saved
    // as gathered all the same. A failed save (or one refused because the file could not be
    // read at start) is reported, and the window closes all the same.
    ControlsFromWidgets();
    job_.Save(JobFileName);
    job_.barcodeImage.SetSize(0, 0);
    event->accept();
}

void TBarCodeForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceBottomStrip();
}

void TBarCodeForm::PlaceBottomStrip() {
    QWidget* strip = widgets_->bottomPanel;
    QWidget* buttons = widgets_->bottomButtons;
    strip->setGeometry(0, height() - BottomStripHeight, width(), BottomStripHeight);
    buttons->move(width() - buttons->width(), 0);
}

void TBarCodeForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    job_.WindowShowing = true;
    FitOuterSize();
}

void TBarCodeForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    job_.WindowShowing = false;
}

void TBarCodeForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitOuterSize();
}

// The designed outer size includes the frame. Once the desktop tells the frame's size (it may
// only after the window is first mapped) the client area is made to fill 827 × 604 with it,
// centred again; where there is no frame the client area keeps the designed one.
void TBarCodeForm::FitOuterSize() {
    if (outerSizeFitted_ || !windowHandle() || windowState() != Qt::WindowNoState) return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) return;
    outerSizeFitted_ = true;
    resize(DesignOuterSize.width() - frame.left() - frame.right(),
           DesignOuterSize.height() - frame.top() - frame.bottom());
    const QSize screen = ui_.ScreenSize();
    move(std::max(0, (screen.width() - DesignOuterSize.width()) / 2),
         std::max(0, (screen.height() - DesignOuterSize.height()) / 2));
}

void TBarCodeForm::Information(const std::string& message) {
    ui_.Information(this, AnsiToQString(message));
}

bool TBarCodeForm::ConfirmReprint(const std::string& question) {
    return ui_.Question(this, AnsiToQString(question));
}

bool TBarCodeForm::ConfirmContinuation(const std::string& question) {
    return ui_.Question(this, AnsiToQString(question));
}

void TBarCodeForm::Error(const std::string& message) {
    ui_.Error(this, AnsiToQString(message));
}

void TBarCodeForm::FocusInitialString() {
    widgets_->barcodeText->setFocus();
}

bool TBarCodeForm::PrintProgress(int pagesDone, int pages) {
    return ui_.PrintProgress(this, pagesDone, pages);
}

void TBarCodeForm::SetBusy(bool busy) {
    // Nested compositions (a print run ends with a preview) keep one busy cursor.
    if (busy) {
        if (busy_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busy_ > 0 && --busy_ == 0) {
        QApplication::restoreOverrideCursor();
    }
}
