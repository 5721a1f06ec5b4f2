#include "TSettingWizardForm.h"

#include "Ansi.h"
#include "Barcode.h"
#include "Canvas.h"
#include "ProductChoice.h"
#include "SetupWizard.h"
#include "ui_TSettingWizardForm.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace {

QColor ToWidgetColor(TColor c) {
    return ToQColor(ColorToRGB(c));
}

// The sample symbol of the cell diagram, drawn by the program's own engine with its text.
QPixmap SampleBarcode() {
    TBarcodeSymbol symbol;
    symbol.SetTyp(bcCode128B);
    symbol.SetText("VORDA-0001");
    symbol.SetHeight(45);
    symbol.SetShowText(bcoCode);
    symbol.SetShowTextPosition(stpBottomCenter);
    symbol.ShowTextFont() = TFont("Arial", -11, 0, ANSI_CHARSET, clWindowText);
    TCanvas canvas(150, 65);
    symbol.SetLeft((150 - symbol.GetWidth()) / 2);
    symbol.SetTop(2);
    symbol.DrawBarcode(canvas);
    return QPixmap::fromImage(canvas.Image());
}

} // namespace

TSettingWizardForm::TSettingWizardForm(TSetupWizard& wizard, QWidget* owner)
    : QDialog(owner), wizard_(wizard), widgets_(std::make_unique<Ui::TSettingWizardForm>()) {
    QFont font("Century Gothic"); // the system's substitute where it is not installed
    font.setPixelSize(16);
    setFont(font);
    widgets_->setupUi(this);
    SetFontsAndColours();
    for (const std::string& item : wizard_.pageSize.Items)
        widgets_->pageSize->addItem(AnsiToQString(item));
    widgets_->sample->setPixmap(SampleBarcode());
    BindBoxes();
    MakeProductSearch();

    const Ui::TSettingWizardForm& w = *widgets_;
    connect(w.pageSize, &QComboBox::activated, this, [this] { pageSizeChange(); });
    connect(w.previousButton, &QPushButton::clicked, this, [this] { previousButtonClick(); });
    connect(w.nextButton, &QPushButton::clicked, this, [this] { nextButtonClick(); });
    connect(w.cancelButton, &QPushButton::clicked, this, [this] { cancelButtonClick(); });
    connect(w.col, &QLineEdit::textChanged, this, [this] { colChange(); });
    connect(w.row, &QLineEdit::textChanged, this, [this] { rowChange(); });
    Push();
    // Centred on the main window.
    if (owner) move(owner->geometry().center() - rect().center());
}

TSettingWizardForm::~TSettingWizardForm() = default;

TRepeatedShape* TSettingWizardForm::Grid() const {
    return widgets_->grid;
}

// A Designer file holds fonts in whole points and no system colours: the design's pixel heights
// (the window's face, smaller) and the help box's info-tip colour are set here.
void TSettingWizardForm::SetFontsAndColours() {
    const Ui::TSettingWizardForm& w = *widgets_;
    const auto pixels = [this](int size) {
        QFont f = font();
        f.setPixelSize(size);
        return f;
    };
    // A smaller face keeps the margin captions "Left (mm)" and "Right (mm)" apart.
    w.Margin->setFont(pixels(13));
    for (QWidget* label : {w.topMarginLabel, w.bottomMarginLabel, w.leftMarginLabel,
                           w.rightMarginLabel, w.cellLeftMarginLabel, w.cellTopMarginLabel})
        label->setFont(pixels(11));
    w.productNote->setFont(pixels(12));
    QPalette tip = w.help->palette();
    tip.setColor(QPalette::Base, ToWidgetColor(clInfoBk));
    w.help->setPalette(tip);
}

void TSettingWizardForm::BindBoxes() {
    for (auto [name, box] : wizard_.NamedBoxes())
        boxes_.emplace_back(findChild<QLineEdit*>(name), box);
}

// The Product box of step 1 lies in the free left half of the bottom strip, and the line that
// tells what the product set in the free band between the panels and the strip.
void TSettingWizardForm::MakeProductSearch() {
    QLineEdit* product = widgets_->product;
    product->installEventFilter(this);
    productItems_ = new QStandardItemModel(this);
    productList_ = new QCompleter(productItems_, this);
    productList_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    productList_->setCompletionRole(Qt::UserRole); // the name goes into the box
    productList_->setMaxVisibleItems(12);
    product->setCompleter(productList_);
    connect(product, &QLineEdit::textEdited, this, [this] { productChange(); });
    connect(productList_, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& name) {
                widgets_->product->setText(name);
                productSelect();
            });
}

// Enter in the Product box chooses the product the box names instead of pressing the default
// button. (Enter on an entry of the open list reaches the list, which chooses that entry.)
bool TSettingWizardForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widgets_->product && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            productList_->popup()->hide();
            productSelect();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSettingWizardForm::productChange() {
    Pull();
    productItems_->clear();
    for (const TLabelProduct* p : wizard_.ProductMatches(50)) {
        const TProductMapping mapping = MapProductToJob(*p, wizard_.Products().Papers());
        auto* item = new QStandardItem(QString::fromStdString(ProductLine(*p, mapping)));
        item->setData(QString::fromStdString(p->Name()), Qt::UserRole);
        productItems_->appendRow(item);
    }
    if (productItems_->rowCount() > 0) productList_->complete();
}

void TSettingWizardForm::productSelect() {
    Pull();
    wizard_.productSelect();
    Push();
}

// Widgets to the wizard's boxes.
void TSettingWizardForm::Pull() {
    wizard_.pageSize.ItemIndex = widgets_->pageSize->currentIndex();
    wizard_.product = widgets_->product->text().toStdString();
    for (auto& [edit, box] : boxes_)
        box->Text = QStringToAnsi(edit->text());
}

// The wizard's boxes and step to the widgets.
void TSettingWizardForm::Push() {
    const Ui::TSettingWizardForm& w = *widgets_;
    pushing_ = true;
    w.pageSize->setCurrentIndex(wizard_.pageSize.ItemIndex);
    for (auto& [edit, box] : boxes_) {
        const QString text = AnsiToQString(box->Text);
        if (edit->text() != text) edit->setText(text);
        edit->setReadOnly(box->ReadOnly);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, ToWidgetColor(box->Color));
        edit->setPalette(palette);
    }
    const QString help = AnsiToQString(wizard_.help);
    if (w.help->toPlainText() != help) {
        w.help->setPlainText(help);
        w.help->moveCursor(QTextCursor::Start);
    }
    const QString product = QString::fromStdString(wizard_.product);
    if (w.product->text() != product) w.product->setText(product);
    w.productNote->setText(QString::fromStdString(wizard_.productNote));
    w.productNote->setToolTip(w.productNote->text());
    const bool step2 = wizard_.Step() == 2;
    w.productSearch->setVisible(!step2);
    w.productNote->setVisible(!step2);
    w.paperSetting->setVisible(!step2);
    w.paperDraw->setVisible(!step2);
    w.cellSetting->setVisible(step2);
    w.barcodeSetting->setVisible(step2);
    w.cellDraw->setVisible(step2);
    w.previousButton->setVisible(step2);
    w.nextButton->setText(QString::fromStdString(wizard_.NextCaption()));
    w.grid->SetHorCount(wizard_.GridColumns);
    w.grid->SetVerCount(wizard_.GridRows);
    pushing_ = false;
}

void TSettingWizardForm::pageSizeChange() {
    Pull();
    wizard_.pageSizeChange();
    Push();
}

void TSettingWizardForm::colChange() {
    if (pushing_) return;
    Pull();
    wizard_.colChange();
    widgets_->grid->SetHorCount(wizard_.GridColumns);
}

void TSettingWizardForm::rowChange() {
    if (pushing_) return;
    Pull();
    wizard_.rowChange();
    widgets_->grid->SetVerCount(wizard_.GridRows);
}

void TSettingWizardForm::nextButtonClick() {
    Pull();
    wizard_.nextButtonClick();
    Push();
    if (wizard_.Result() == TSetupWizard::TResult::Ok) accept();
}

void TSettingWizardForm::previousButtonClick() {
    Pull();
    wizard_.previousButtonClick();
    Push();
}

void TSettingWizardForm::cancelButtonClick() {
    reject();
}

void TSettingWizardForm::reject() {
    wizard_.cancelButtonClick();
    QDialog::reject();
}
