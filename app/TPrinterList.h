#pragma once
// The printer list of the main window, which asks for the system's printers anew each time it is
// opened.
#include <QComboBox>

#include <functional>

class TPrinterList : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> BeforePopup;

    void showPopup() override {
        if (BeforePopup) BeforePopup();
        QComboBox::showPopup();
    }
};
