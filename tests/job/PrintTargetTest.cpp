// The PDF file that a print run writes: the name given, with ".pdf" where it does not end so.
#include "PrintTarget.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintTarget, APdfFileNameEndsInPdf) {
    const std::pair<const char*, const char*> rows[] = {
        {"labels", "labels.pdf"},
        {"labels.pdf", "labels.pdf"},
        {"Labels.PDF", "Labels.PDF"}, // any case: not "Labels.PDF.pdf"
        {"labels.Pdf", "labels.Pdf"},
        {"labels.pdf.txt", "labels.pdf.txt.pdf"},
        {"run.2026", "run.2026.pdf"},
        {"out.d/labels", "out.d/labels.pdf"}, // a dot in a folder is no extension
        {"labels.", "labels..pdf"},
    };
    for (const auto& [given, written] : rows) {
        SCOPED_TRACE(given);
        const TPrintTarget target = TPrintTarget::IntoPdfFile(given, 300);
        EXPECT_EQ(target.PdfFile, std::filesystem::path(written));
        EXPECT_EQ(target.PdfDpi, 300);
        EXPECT_TRUE(target.IsPdfFile());
    }
}

} // namespace
