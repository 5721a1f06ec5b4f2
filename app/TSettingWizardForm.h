#pragma once
// The setup wizard's window: two guided steps over the paper and the cell, with the help text
// and a diagram of what the values mean. It binds its widgets to the wizard logic (TSetupWizard),
// which holds the values; the main window runs it modally through settingButtonClick. The
// widgets and their places are in TSettingWizardForm.ui.
#include <QDialog>

#include <memory>
#include <utility>
#include <vector>

class QCompleter;
class QStandardItemModel;
class QLineEdit;
class TRepeatedShape;
class TSetupWizard;
struct TEditControl;
namespace Ui {
class TSettingWizardForm;
}

class TSettingWizardForm : public QDialog {
    Q_OBJECT
public:
    TSettingWizardForm(TSetupWizard& wizard, QWidget* owner);
    ~TSettingWizardForm() override;

    void pageSizeChange();
    void colChange();
    void rowChange();
    void nextButtonClick();
    void previousButtonClick();
    void cancelButtonClick();
    // The Product box: its list follows what is typed; Enter or a pick from the list chooses.
    void productChange();
    void productSelect();

    TRepeatedShape* Grid() const;
    QCompleter* ProductList() const { return productList_; }

public slots:
    void reject() override; // "&Cancel", the title bar's close button, Escape

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetFontsAndColours();
    void BindBoxes();
    void MakeProductSearch();
    void Pull();
    void Push();

    TSetupWizard& wizard_;
    std::unique_ptr<Ui::TSettingWizardForm> widgets_; // made from TSettingWizardForm.ui
    QCompleter* productList_;
    QStandardItemModel* productItems_;
    std::vector<std::pair<QLineEdit*, TEditControl*>> boxes_;
    bool pushing_ = false;
};
