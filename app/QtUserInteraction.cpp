#include "QtUserInteraction.h"

#include "JobReporter.h"

#include <QDialog>

#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QUrl>

QSize TQtUserInteraction::ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

void TQtUserInteraction::Information(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, ApplicationTitle, text);
}

void TQtUserInteraction::Error(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, ApplicationTitle, text);
}

bool TQtUserInteraction::Question(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, ApplicationTitle, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

QString TQtUserInteraction::SaveFileName(QWidget* parent, const TSaveFileRequest& request) {
    QFileDialog dialog(parent, request.Title, QString(), request.Filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    if (!request.ConfirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

bool TQtUserInteraction::OpenWithDesktop(const QString& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void TQtUserInteraction::RunModal(QDialog& dialog) {
    dialog.exec();
}

bool TQtUserInteraction::PrintProgress(QWidget* parent, int pagesDone, int pages) {
    // A short run keeps the window as it is until it has printed; a long one shows its progress,
    // which lets the window repaint and Cancel be clicked (the rest of the window is blocked).
    if (!IJobReporter::IsLongRun(pages)) return true;
    if (!progress_) {
        // Shown only when the run lasts a second or more.
        progress_ = new QProgressDialog(parent);
        progress_->setWindowTitle(ApplicationTitle);
        progress_->setWindowModality(Qt::ApplicationModal);
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        progress_->setMinimumDuration(1000);
        progress_->setRange(0, pages);
        // Cancel, Escape and the title bar's close button all cancel the run. (Escape and the
        // title bar reject the dialog, which alone does not count as cancelled.)
        progressCancelled_ = false;
        QObject::connect(progress_, &QProgressDialog::canceled,
                         [this] { progressCancelled_ = true; });
        QObject::connect(progress_, &QDialog::rejected, [this] { progressCancelled_ = true; });
        // Working, but Cancel can be clicked: not the plain wait cursor of the composition.
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    }
    progress_->setLabelText(QString("Composing page %1 of %2").arg(pagesDone).arg(pages));
    progress_->setValue(pagesDone); // also lets the Cancel button be clicked
    const bool cancelled = progressCancelled_ || progress_->wasCanceled();
    if (cancelled || pagesDone >= pages) EndPrintProgress();
    return !cancelled;
}

void TQtUserInteraction::EndPrintProgress() {
    if (!progress_) return;
    delete progress_.data();
    QGuiApplication::restoreOverrideCursor();
}
