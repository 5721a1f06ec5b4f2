#include "THelpWindow.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

THelpWindow::THelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
    setObjectName("helpWindow");
    setWindowTitle("Help");
    setModal(false);
    browser_->setObjectName("helpBrowser");
    // The page's own anchors move within it; a link to anywhere else goes to the desktop.
    browser_->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
    });
    // Wide enough for the page's tables, and never larger than the screen.
    QSize size(760, 640);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
}

void THelpWindow::ShowPage(const QString& file) {
    const QUrl page = QUrl::fromLocalFile(file);
    if (browser_->source() == page)
        browser_->reload(); // the file may have changed since
    else
        browser_->setSource(page);
    show();
    raise();
    activateWindow();
}
