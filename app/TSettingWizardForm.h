#pragma once
// The setup wizard's window: two guided steps over the paper and the cell, with the help text
// and a diagram of what the values mean. It binds its widgets to the wizard logic (TSetupWizard),
// which holds the values; the main window runs it modally through settingButtonClick.
#include <QDialog>

class QComboBox;
class QCompleter;
class QGroupBox;
class QLabel;
class QStandardItemModel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TRepeatedShape;
class TSetupWizard;
struct TEditControl;

class TSettingWizardForm : public QDialog {
    Q_OBJECT
public:
    TSettingWizardForm(TSetupWizard& wizard, QWidget* owner);

    void pageSizeChange();
    void colChange();
    void rowChange();
    void nextButtonClick();
    void previousButtonClick();
    void cancelButtonClick();
    // The Product box: its list follows what is typed; Enter or a pick from the list chooses.
    void productChange();
    void productSelect();

    TRepeatedShape* Grid() const { return grid_; }
    QCompleter* ProductList() const { return productList_; }

public slots:
    void reject() override; // "&Cancel", the title bar's close button, Escape

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* Box(QWidget* parent, const char* name, int x, int y, int width = 80);
    void Caption(QWidget* parent, const QString& text, int x, int y);
    void Pull();
    void Push();
    QWidget* MakePaperDrawing(QWidget* parent);
    QWidget* MakeCellDrawing(QWidget* parent);
    void MakeProductSearch(QWidget* strip);

    TSetupWizard& wizard_;
    QPlainTextEdit* help_;
    QGroupBox* paperSetting_;
    QGroupBox* cellSetting_;
    QGroupBox* barcodeSetting_;
    QWidget* paperDraw_;
    QWidget* cellDraw_;
    TRepeatedShape* grid_;
    QComboBox* pageSize_;
    QPushButton* previousButton_;
    QPushButton* nextButton_;
    QPushButton* cancelButton_;
    QWidget* productSearch_;
    QLineEdit* product_;
    QLabel* productNote_;
    QCompleter* productList_;
    QStandardItemModel* productItems_;
    std::vector<std::pair<QLineEdit*, TEditControl*>> boxes_;
    bool pushing_ = false;
};
