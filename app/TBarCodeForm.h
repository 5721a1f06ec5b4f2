#pragma once
// The main window: every value of the label job in a control, the page preview, and the commands
// around them. The job logic lives in TLabelJob; this window binds its widgets to the job's model
// of the controls: before each command the widgets' values go into the model, after it the
// model's values, selections, read-only states, colours and fonts come back into the widgets.
// The widgets and their places are in TBarCodeForm.ui; this class holds the behaviour.
#include "JobReporter.h"
#include "LabelJob.h"
#include "THistoryDialog.h"
#include "UserInteraction.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class THelpWindow;
class TPagePreviewView;
class TUpDown;
namespace Ui {
class TBarCodeForm;
}

class TBarCodeForm : public QWidget, private IJobReporter {
    Q_OBJECT
public:
    // installedHelpFile: the help page that Help opens when the working directory has none.
    explicit TBarCodeForm(IUserInteraction& ui, QString installedHelpFile = InstalledHelpFile(),
                          QWidget* parent = nullptr);
    ~TBarCodeForm() override;

    // The designed outer size, and the client area inside the designed frame, in which the
    // controls are laid out (the size of the form in TBarCodeForm.ui).
    static constexpr QSize DesignOuterSize{827, 604};
    static constexpr QSize DesignClientSize{819, 570};
    static constexpr int BottomStripHeight = 52;

    // The installed copy of the help page: beside the program (a build tree), else in the
    // installation's data folder (share/qubrin beside bin).
    static QString InstalledHelpFile();

    TLabelJob& Job() { return job_; }
    TPagePreviewView& PreviewView();

    // The commands, each bound to the widgets (see the class comment).
    void pageSizeChange();
    void codeFormatChange();
    void displayTextClick();
    void fontButtonClick();
    void string1FClick();
    void string2FClick();
    void string3FClick();
    void zoomInClick();
    void zoomOutClick();
    void BitBtn3Click();
    void helpButtonClick();
    void BitBtn1Click();
    void refreshClick();
    void printClick();
    // The calibration of the printer chosen in the list, in a small window of its own.
    void calibrateClick();
    // The print history, from which earlier runs are reprinted.
    void historyClick();
    // The setup wizard's place; it runs no command yet.
    void settingButtonClick();

protected:
    // FormClose: gathers and saves the job, releases the barcode picture, lets the window go.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // IJobReporter, through the user interaction.
    void Information(const std::string& message) override;
    void Error(const std::string& message) override;
    void FocusInitialString() override;
    void SetBusy(bool busy) override;
    bool PrintProgress(int pagesDone, int pages) override;
    bool ConfirmReprint(const std::string& question) override;
    bool ConfirmContinuation(const std::string& question) override;

    void Reprint(const THistoryDialog::TReprintAsked& asked);
    static constexpr int HistoryRuns = 200; // the runs the history lists, newest first
    void BindControls();
    void ConnectCommands();
    void PlaceBottomStrip();
    void FitOuterSize();

    void ControlsFromWidgets();
    void WidgetsFromControls();
    // Runs one command between the two bindings; an exception that escapes it is shown in the
    // error box and the window stays usable.
    void Command(const std::function<void()>& body);

    void ChooseFontFor(TEditControl& box, bool symbolText);
    void SavePicture(const QString& file);
    void OpenHelp(const QString& page);

    struct EditBinding {
        QLineEdit* widget;
        TEditControl* model;
        bool ownFont; // shows its text in its own font (the four font boxes)
    };
    struct ListBinding {
        QComboBox* widget;
        TListControl* model;
    };
    struct CheckBinding {
        QCheckBox* widget;
        TCheckControl* model;
    };
    struct SpinnerBinding {
        TUpDown* widget;
        QLineEdit* box; // the box whose number it steps
        TUpDownControl* model;
    };

    IUserInteraction& ui_;
    QString installedHelpFile_;
    TLabelJob job_;
    std::unique_ptr<Ui::TBarCodeForm> widgets_; // made from TBarCodeForm.ui
    std::vector<EditBinding> edits_;
    std::vector<ListBinding> lists_;
    std::vector<CheckBinding> checks_;
    std::vector<SpinnerBinding> spinners_;
    THelpWindow* helpWindow_ = nullptr; // made when the desktop first cannot show the help page
    bool outerSizeFitted_ = false;
    int busy_ = 0;
};
