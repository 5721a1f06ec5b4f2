#pragma once
// The user interaction of the program: Qt's message boxes and file dialog, modal windows, the
// desktop's file handler and the primary screen.
#include "UserInteraction.h"

#include <QPointer>

class QProgressDialog;

class TQtUserInteraction : public IUserInteraction {
public:
    QSize ScreenSize() override;
    void Information(QWidget* parent, const QString& text) override;
    void Error(QWidget* parent, const QString& text) override;
    bool Question(QWidget* parent, const QString& text) override;
    QString SaveFileName(QWidget* parent, const TSaveFileRequest& request) override;
    bool OpenWithDesktop(const QString& file) override;
    void RunModal(QDialog& dialog) override;
    bool PrintProgress(QWidget* parent, int pagesDone, int pages) override;
    void EndPrintProgress() override;

private:
    QPointer<QProgressDialog> progress_; // the running print's, while there is one
    bool progressCancelled_ = false;
};
