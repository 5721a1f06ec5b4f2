#pragma once
// A PDF document written page by page as the pages are finished, so that a long run holds no
// more than one page in memory. The document goes to a file, which is put in place only when the
// spool is finished (an aborted spool leaves the old file, or none), or to a temporary file that
// the spool removes when it goes (the spool of a printer's job, handed to the print server whole).
#include "PageModel.h"
#include "PageOffset.h"
#include "PageRenderer.h"

#include <filesystem>
#include <memory>
#include <string>

class TPdfSpool {
public:
    enum class TDestination { File, TemporaryFile };

    // render: the resolution and dot grid that the document is made for (PdfRenderOptions);
    // offset shifts every page's drawing. Raises Exception with the system's reason when the file
    // cannot be created.
    TPdfSpool(TDestination destination, const std::filesystem::path& file, const std::string& title,
              const TRenderOptions& render, TPageOffset offset = {});
    ~TPdfSpool(); // aborts an unfinished spool
    TPdfSpool(const TPdfSpool&) = delete;
    TPdfSpool& operator=(const TPdfSpool&) = delete;

    // Renders one page at the end of the document.
    void AddPage(const TPage& page);
    // Ends the document: a document without a page gets one blank page of blankPage's size. A
    // file is put in place; a temporary file stays until the spool goes. Raises Exception with
    // the system's reason; the old file then stays as it was.
    void Finish(const TPage& blankPage);
    // Drops the document: nothing is left of it.
    void Abort();

    int Pages() const { return pages_; }
    // The finished document's file: the file, or the temporary file while the spool lives.
    std::filesystem::path FileName() const;

private:
    struct Writer;
    std::unique_ptr<Writer> writer_;
    std::filesystem::path file_;
    int pages_ = 0;
};
