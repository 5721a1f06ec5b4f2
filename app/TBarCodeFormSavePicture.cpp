// The main window's Save command: the picture of the first label's barcode in a file.
#include "TBarCodeForm.h"

#include "LocalFiles.h"
#include "NameCase.h"

void TBarCodeForm::BitBtn3Click() {
    Command([this] {
        const QString file =
            ui_.SaveFileName(this, {"Save Picture As", "Bitmaps (*.bmp)", "bmp", false});
        if (file.isEmpty()) return;
        SavePicture(WithExtension(file, "bmp"));
    });
}

// The first label's symbol, as a PNG picture for a name ending in ".png" (in any case) and as a
// Windows bitmap for every other name; an existing file is replaced. No barcode drawn yet: no
// file.
void TBarCodeForm::SavePicture(const QString& file) {
    const TCanvas& picture = job_.barcodeImage;
    if (picture.Width() == 0 || picture.Height() == 0) return;
    picture.SaveToFile(LocalPath(file), LowerExtension(LocalPath(file)) == ".png" ? "PNG" : "BMP");
}
