// qubrin-read-symbols PICTURE...: every linear symbol that zxing-cpp reads on the pictures, one
// text a line, for scripts that check printed pages (scripts/package-test.sh reads back a PDF
// printed by the installed program through pdftoppm). Status 1 when a picture cannot be read.
#include "Decode.h"

#include <QImage>
#include <QImageReader>

#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: qubrin-read-symbols PICTURE...\n";
        return 2;
    }
    // A page at printer resolution is larger than Qt reads by default.
    QImageReader::setAllocationLimit(1024);
    for (int i = 1; i < argc; ++i) {
        const QImage picture(QString::fromLocal8Bit(argv[i]));
        if (picture.isNull()) {
            std::cerr << "qubrin-read-symbols: cannot read " << argv[i] << "\n";
            return 1;
        }
        for (const DecodedSymbol& symbol : DecodeImage(picture, ZXing::BarcodeFormat::LinearCodes))
            std::cout << symbol.text << "\n";
    }
    return 0;
}
