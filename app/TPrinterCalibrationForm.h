#pragma once
// The small window of a printer's calibration: the horizontal and vertical offsets of the
// printer chosen in the list, and a button that prints the calibration page with the offsets
// shown, so that they can be tried before they are kept.
#include "PageOffset.h"

#include <QDialog>

#include <functional>

class QDoubleSpinBox;

class TPrinterCalibrationForm : public QDialog {
    Q_OBJECT
public:
    // printPage prints the calibration page with the offsets given.
    TPrinterCalibrationForm(const QString& printer, TPageOffset offset,
                            std::function<void(TPageOffset)> printPage, QWidget* parent = nullptr);

    // The offsets shown.
    TPageOffset Offset() const;

private:
    QDoubleSpinBox* offsetX_;
    QDoubleSpinBox* offsetY_;
};
