// The main window's font commands: the barcode text's font and the fonts of the three text
// lines, each chosen in the font dialog.
#include "TBarCodeForm.h"

#include "Ansi.h"
#include "WidgetFonts.h"

#include <QFontDialog>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace {

// What the font dialog opens on for a toolkit font. The dialog finds a family only under an
// installed name, so a Windows face is given as the face that stands in for it (Arial as
// Liberation Sans); it works in points, and the toolkit's negative heights are pixels at 96 to
// the inch.
QFont DialogFont(const TFont& font) {
    QFont result = WidgetFont(font);
    result.setFamily(QFontInfo(result).family());
    if (font.Height < 0) result.setPointSizeF(-font.Height * 72.0 / ScreenPixelsPerInch);
    return result;
}

// The dialog's choice as a toolkit font. Only what the person changed from what the dialog
// opened on (offered) is taken: the dialog shows a stand-in face and whole points, so OK
// without a change keeps the box's font exactly. The character set and the colour stay as they
// were (the dialog offers neither).
TFont FontFromDialog(const QFont& chosen, const QFont& offered, const TFont& previous) {
    TFont font = previous;
    if (chosen.family() != offered.family()) font.Name = QStringToAnsi(chosen.family());
    if (chosen.pointSizeF() != offered.pointSizeF() || chosen.pixelSize() != offered.pixelSize()) {
        const int pixels = chosen.pixelSize() > 0
                               ? chosen.pixelSize()
                               : int(std::lround(chosen.pointSizeF() * ScreenPixelsPerInch / 72.0));
        font.Height = -std::max(1, pixels);
    }
    const auto style = [&font](TFontStyle s, bool before, bool after) {
        if (before != after) font.Style = after ? font.Style | s : font.Style & ~s;
    };
    const auto bold = [](const QFont& f) { return f.weight() >= QFont::DemiBold; };
    style(fsBold, bold(offered), bold(chosen));
    style(fsItalic, offered.italic(), chosen.italic());
    style(fsUnderline, offered.underline(), chosen.underline());
    style(fsStrikeOut, offered.strikeOut(), chosen.strikeOut());
    return font;
}

} // namespace

void TBarCodeForm::ChooseFontFor(TEditControl& box, bool symbolText) {
    // Qt's own dialog rather than the desktop's, which may offer no underline and strikeout;
    // chosen before the font is given, which would otherwise go to a native one. No limits on
    // the size.
    QFontDialog dialog(this);
    dialog.setObjectName("FontDialog1");
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(DialogFont(box.Font));
    const QFont offered = dialog.currentFont();
    ui_.RunModal(dialog);
    if (dialog.result() != QDialog::Accepted) return;
    box.Font = FontFromDialog(dialog.selectedFont(), offered, box.Font);
    if (symbolText) job_.Barcode1.ShowTextFont().Assign(box.Font);
}

void TBarCodeForm::fontButtonClick() {
    Command([this] { ChooseFontFor(job_.Controls.barcodeText, true); });
}

void TBarCodeForm::string1FClick() {
    Command([this] { ChooseFontFor(job_.Controls.string1, false); });
}

void TBarCodeForm::string2FClick() {
    Command([this] { ChooseFontFor(job_.Controls.string2, false); });
}

void TBarCodeForm::string3FClick() {
    Command([this] { ChooseFontFor(job_.Controls.string3, false); });
}
