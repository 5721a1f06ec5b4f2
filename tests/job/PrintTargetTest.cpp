// Where a print run goes: the PDF file that a person names.
#include "PrintTarget.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintTarget, ANamedPdfFileEndsInPdf) {
    struct Case {
        const char* named;
        const char* file;
    } cases[] = {
        {"labels", "labels.pdf"},
        {"labels.pdf", "labels.pdf"},
        {"LABELS.PDF", "LABELS.PDF"}, // in any case
        {"run.Pdf", "run.Pdf"},
        {"notes.txt", "notes.txt.pdf"},
        {"sheet.pdf.bak", "sheet.pdf.bak.pdf"},   // only the end counts
        {"pdf", "pdf.pdf"},                       // a name, not an extension
        {"out.pdf/labels", "out.pdf/labels.pdf"}, // the folder's name does not count
        {"/tmp/x y/Läbels", "/tmp/x y/Läbels.pdf"},
    };
    for (const Case& c : cases) {
        const TPrintTarget target = TPrintTarget::IntoNamedPdfFile(c.named, 300);
        EXPECT_EQ(target.PdfFile, std::filesystem::path(c.file)) << c.named;
        EXPECT_TRUE(target.IsPdfFile());
        EXPECT_EQ(target.PdfDpi, 300);
    }
}

} // namespace
