#include "PdfSpool.h"

#include "Exceptions.h"
#include "PageRenderer.h"
#include "ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

QPageSize PageSizeOf(const TPage& page) {
    return QPageSize(QSizeF(page.WidthMm, page.HeightMm), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

std::string Quoted(const std::filesystem::path& file) {
    return "\"" + file.string() + "\"";
}

// Every page passes through Qt's PDF engine in blocks of a few hundred kilobytes (the page's
// content, the chunks it is compressed from, zlib's state) that are freed once the page is
// written. glibc hands blocks of that size back to the system at once and faults them in anew for
// the next page, which costs a long run more time than drawing its pages. From the first spool
// on, freed blocks are kept for reuse; the peak of memory stays what it was.
void KeepFreedBlocksForReuse() {
#ifdef __GLIBC__
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)once;
#endif
}

} // namespace

struct TPdfSpool::Writer {
    std::unique_ptr<TReplacingFile> file;      // a file, replaced when it is complete, or
    std::unique_ptr<QTemporaryFile> temporary; // a temporary file of the system's
    std::unique_ptr<QPdfWriter> pdf;
    QPainter painter;
    TRenderOptions options;
    bool finished = false;

    QFileDevice& Device() { return file ? file->Device() : static_cast<QFileDevice&>(*temporary); }
};

TPdfSpool::TPdfSpool(TDestination destination, const std::filesystem::path& file,
                     const std::string& title, const TRenderOptions& render, TPageOffset offset)
    : writer_(std::make_unique<Writer>()), file_(file) {
    KeepFreedBlocksForReuse();
    Writer& w = *writer_;
    if (destination == TDestination::File) {
        w.file = std::make_unique<TReplacingFile>(file);
    } else {
        w.temporary =
            std::make_unique<QTemporaryFile>(QDir::temp().filePath("qubrin-spool-XXXXXX.pdf"));
        if (!w.temporary->open())
            throw Exception("Cannot create the print spool in " + QDir::tempPath().toStdString() +
                            ". " + w.temporary->errorString().toStdString());
        file_ = QFile::encodeName(w.temporary->fileName()).toStdString();
    }
    w.pdf = std::make_unique<QPdfWriter>(&w.Device());
    w.pdf->setTitle(QString::fromStdString(title));
    w.pdf->setCreator("Qubrin");
    w.options = render;
    w.options.Offset = offset;
    w.pdf->setResolution(int(w.options.Dpi));
    w.pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
}

TPdfSpool::~TPdfSpool() {
    Abort();
}

void TPdfSpool::AddPage(const TPage& page) {
    if (!writer_ || writer_->finished) return;
    Writer& w = *writer_;
    w.pdf->setPageSize(PageSizeOf(page));
    w.pdf->setPageOrientation(QPageLayout::Portrait);
    if (pages_ == 0) {
        if (!w.painter.begin(w.pdf.get()))
            throw Exception("Cannot write file " + Quoted(file_) +
                            ". The drawing could not be started.");
    } else if (!w.pdf->newPage()) {
        throw Exception("Cannot write file " + Quoted(file_) +
                        ". A new page could not be started.");
    }
    RenderPage(page, w.painter, w.options);
    ++pages_;
}

void TPdfSpool::Finish(const TPage& blankPage) {
    if (!writer_ || writer_->finished) return;
    if (pages_ == 0) AddPage(TPage{blankPage.WidthMm, blankPage.HeightMm, {}});
    Writer& w = *writer_;
    const bool ended = w.painter.end();
    w.pdf.reset();
    QFileDevice& device = w.Device();
    const bool written = ended && device.error() == QFileDevice::NoError;
    if (w.file) {
        if (!written)
            throw Exception("Cannot write file " + Quoted(file_) + ". " +
                            device.errorString().toStdString());
        w.file->Commit();
    } else if (!written || !w.temporary->flush()) {
        throw Exception("Cannot write the print spool " + Quoted(file_) + ". " +
                        w.temporary->errorString().toStdString());
    }
    w.finished = true;
}

void TPdfSpool::Abort() {
    if (!writer_) return;
    std::unique_ptr<Writer> w = std::move(writer_);
    if (w->finished && w->file) return; // a finished file is the user's
    if (w->painter.isActive()) w->painter.end();
    w->pdf.reset();
    // An unfinished file, and a temporary one, are removed with their objects.
}

std::filesystem::path TPdfSpool::FileName() const {
    return file_;
}
