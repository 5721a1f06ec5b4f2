#pragma once
// The help page in a window of the program's own, for a desktop that has nothing to open it
// with. It is not modal: the person can read while working in the main window.
#include <QDialog>

class QTextBrowser;

class THelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Loads the page (an HTML file) and brings the window to the front.
    void ShowPage(const QString& file);

    QTextBrowser& Browser() { return *browser_; }

private:
    QTextBrowser* browser_;
};
