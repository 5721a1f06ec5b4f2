#pragma once
// Where a print run sends its pages, chosen before the run and handed to it as a value: a printer
// by its name (never by a position in a list that may have changed since), or a PDF file.
#include "NameCase.h"

#include <filesystem>
#include <string>

struct TPrintTarget {
    std::string Printer;           // a printer's name; empty for a PDF file
    std::filesystem::path PdfFile; // the PDF file, when there is no printer
    int PdfDpi = 0;                // the dot grid that a PDF file's symbols lie on; 0: none

    static TPrintTarget OnPrinter(std::string name) { return {std::move(name), {}, 0}; }
    // A name that does not end in ".pdf" (in any case) gets it appended.
    static TPrintTarget IntoPdfFile(std::filesystem::path file, int dpi = 0) {
        if (LowerExtension(file) != ".pdf") file += ".pdf";
        return {{}, std::move(file), dpi};
    }
    bool IsPdfFile() const { return !PdfFile.empty(); }
};
