// The main window's Save command: the picture of the first label's barcode in a file.
#include "TBarCodeForm.h"

#include "Ansi.h"
#include "Exceptions.h"
#include "LocalFiles.h"

#include <QSaveFile>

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
    const QString extension = QFileInfo(file).suffix();
    if (extension.compare("png", Qt::CaseInsensitive) == 0 ||
        extension.compare("bmp", Qt::CaseInsensitive) == 0) {
        picture.SaveToFile(LocalPath(file));
        return;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || !picture.Image().save(&out, "BMP") || !out.commit())
        throw Exception("Cannot create file \"" + QStringToAnsi(file) + "\". " +
                        QStringToAnsi(out.errorString()));
}
