/*
 * Shows a printer's X and Y offsets in two spin boxes that start at the offset given. Offset reads
 * back whatever is in the boxes at the time. The calibration button prints with those values and
 * leaves the dialog open, so it can be pressed again after each change. OK and Cancel only close
 * the dialog and store nothing.
 */
#include "TPrinterCalibrationForm.h"

#include "PrinterCalibration.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDoubleSpinBox* OffsetBox(QWidget* parent, const char* name, double mm) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(-MaxPrinterOffsetMm, MaxPrinterOffsetMm);
    box->setDecimals(2);
    box->setSingleStep(0.1);
    box->setSuffix(" mm");
    // Set after setRange: a spin box starts limited to 0 to 99.99, so a negative offset set
    // earlier would become 0. A value beyond MaxPrinterOffsetMm is clamped to it.
    box->setValue(mm);
    return box;
}

} // namespace

TPrinterCalibrationForm::TPrinterCalibrationForm(const QString& printer, TPageOffset offset,
                                                 std::function<void(TPageOffset)> printPage,
                                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName("PrinterCalibrationForm");
    setWindowTitle("Printer Calibration");
    auto* layout = new QVBoxLayout(this);
    auto* about = new QLabel("Offsets of the printer \"" + printer +
                                 "\", applied to everything it prints (not to the preview or "
                                 "to PDF files). Positive X moves the print to the right, "
                                 "positive Y down.",
                             this);
    about->setObjectName("calibrationAbout");
    about->setWordWrap(true);
    layout->addWidget(about);

    auto* form = new QFormLayout;
    offsetX_ = OffsetBox(this, "offsetX", offset.XMm);
    offsetY_ = OffsetBox(this, "offsetY", offset.YMm);
    // The ampersand gives each row's label an Alt key that moves the focus into its box.
    form->addRow("&Horizontal (X):", offsetX_);
    form->addRow("&Vertical (Y):", offsetY_);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* print =
        buttons->addButton("Print &Calibration Page", QDialogButtonBox::ActionRole);
    print->setObjectName("printCalibrationPage");
    // Offset is read at the click, so the page uses the values shown, even ones not yet confirmed
    // with OK.
    connect(print, &QPushButton::clicked, this, [this, printPage] { printPage(Offset()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

TPageOffset TPrinterCalibrationForm::Offset() const {
    return {offsetX_->value(), offsetY_->value()};
}
