#pragma once
// Where a print run sends its pages, chosen before the run and handed to it as a value: a printer
// by its name (never by a position in a list that may have changed since), or a PDF file.
#include <algorithm>
#include <filesystem>
#include <string>

struct TPrintTarget {
    std::string Printer;           // a printer's name; empty for a PDF file
    std::filesystem::path PdfFile; // the PDF file, when there is no printer
    int PdfDpi = 0;                // the dot grid that a PDF file's symbols lie on; 0: none

    static TPrintTarget OnPrinter(std::string name) { return {std::move(name), {}, 0}; }
    static TPrintTarget IntoPdfFile(std::filesystem::path file, int dpi = 0) {
        return {{}, std::move(file), dpi};
    }
    // The PDF file as a person named it: ".pdf" is added unless the name ends so, in any case.
    static TPrintTarget IntoNamedPdfFile(std::filesystem::path file, int dpi = 0) {
        return IntoPdfFile(WithPdfExtension(std::move(file)), dpi);
    }
    static std::filesystem::path WithPdfExtension(std::filesystem::path file) {
        const std::string name = file.filename().string();
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        const bool named =
            name.size() >= 4 && std::equal(name.end() - 4, name.end(), ".pdf",
                                           [&](char a, char b) { return lower(a) == b; });
        if (!named) file += ".pdf";
        return file;
    }
    bool IsPdfFile() const { return !PdfFile.empty(); }
};
