// The font buttons with Qt's real font dialog: it opens on the box's font, and OK without a
// change keeps that font exactly as the job file stores it.
#include "WindowTestSupport.h"

#include "Canvas.h"
#include "JobFile.h"
#include "LogFont.h"

#include <QFontInfo>

#include <fstream>
#include <functional>

namespace {

using FontDialog = WindowTest;

TEST_F(FontDialog, OkWithoutAChangeKeepsTheFontBytes) {
    struct Case {
        const char* button;
        int slot; // the font's place in the job file: Initial String, Text 1 to 3
        TFont font;
    } cases[] = {
        // Installed faces: bold Text 3; every style at a height between two whole points.
        {"string3F", 3, TFont("Liberation Serif", -16, fsBold, DEFAULT_CHARSET)},
        {"string3F", 3,
         TFont("Liberation Mono", -14, fsBold | fsItalic | fsUnderline | fsStrikeOut, 238)},
        // Windows faces that only a stand-in shows, the symbol's text font among them.
        {"fontButton", 0, TFont("Arial", -11, fsBold, ANSI_CHARSET)},
        {"string1F", 1, TFont("Courier New", -13, fsItalic, 161)},
        // A cell height (positive) rather than a character height.
        {"string2F", 2, TFont("Liberation Sans", 20, fsBold | fsUnderline, ANSI_CHARSET)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font.Name + " " + std::to_string(c.font.Height));
        QFile::remove("Qubrin.cfg");
        Open()->close();
        TJobFileContents stored = ReadJobFile("Qubrin.cfg");
        ASSERT_EQ(stored.FontsRead, 4u);
        stored.Fonts[c.slot] = FontToLogFont(c.font);
        std::ofstream("Qubrin.cfg", std::ios::binary | std::ios::trunc)
            << JobFileBytes(stored.Record, stored.Fonts);

        user = ScriptedUser();
        user.fontAnswers = {ScriptedUser::KeepFont};
        auto form = Open();
        const TFont symbolFont = form->Job().Barcode1.ShowTextFont();
        Click(*form, c.button);

        // The dialog opened on the box's typeface (or its installed stand-in) and style, at
        // the box's size in whole points.
        ASSERT_EQ(user.fontsOffered.size(), 1u);
        const QFont& offered = user.fontsOffered[0];
        const QFontInfo face(ToQFont(c.font));
        EXPECT_EQ(offered.family(), face.family());
        EXPECT_EQ(offered.bold(), c.font.Has(fsBold));
        EXPECT_EQ(offered.italic(), c.font.Has(fsItalic));
        EXPECT_EQ(offered.underline(), c.font.Has(fsUnderline));
        EXPECT_EQ(offered.strikeOut(), c.font.Has(fsStrikeOut));
        EXPECT_NEAR(offered.pointSizeF(), face.pixelSize() * 72.0 / ScreenPixelsPerInch, 0.5);
        EXPECT_EQ(form->Job().Barcode1.ShowTextFont(), symbolFont);

        // Confirmed unchanged: the file keeps every font byte for byte.
        form->close();
        const TJobFileContents saved = ReadJobFile("Qubrin.cfg");
        ASSERT_EQ(saved.FontsRead, 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(LogFontToBytes(saved.Fonts[i]), LogFontToBytes(stored.Fonts[i])) << i;
    }
}

// What the person changes in the dialog is taken; what they leave stays the box's own.
TEST_F(FontDialog, OnlyWhatIsChangedInTheDialogChanges) {
    const TFont stored("Liberation Mono", -14, fsBold | fsUnderline, 238);
    Open()->close();
    TJobFileContents file = ReadJobFile("Qubrin.cfg");
    file.Fonts[3] = FontToLogFont(stored);
    std::ofstream("Qubrin.cfg", std::ios::binary | std::ios::trunc)
        << JobFileBytes(file.Record, file.Fonts);

    // The style list of the dialog names weight and slant together.
    const auto styled = [](QFont& f, bool bold, bool italic) {
        f.setStyleName(QString());
        f.setBold(bold);
        f.setItalic(italic);
    };
    struct Case {
        const char* change;
        std::function<void(QFont&)> edit;
        TFont expected;
    } cases[] = {
        {"italic on", [&](QFont& f) { styled(f, true, true); },
         TFont("Liberation Mono", -14, fsBold | fsUnderline | fsItalic, 238)},
        {"bold off", [&](QFont& f) { styled(f, false, false); },
         TFont("Liberation Mono", -14, fsUnderline, 238)},
        {"12 points", [](QFont& f) { f.setPointSize(12); },
         TFont("Liberation Mono", -16, fsBold | fsUnderline, 238)},
        {"another face", [](QFont& f) { f.setFamily("Liberation Serif"); },
         TFont("Liberation Serif", -14, fsBold | fsUnderline, 238)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        user = ScriptedUser();
        auto form = Open();
        // The font the dialog shows, changed in one attribute, as the person would pick it.
        user.fontAnswers = {ScriptedUser::KeepFont};
        Click(*form, "string3F");
        ASSERT_EQ(user.fontsOffered.size(), 1u);
        QFont picked = user.fontsOffered[0];
        c.edit(picked);
        user.fontAnswers = {picked};
        Click(*form, "string3F");
        EXPECT_EQ(form->Job().Controls.string3.Font, c.expected);
        // The window is not closed: the next case starts from the stored font again.
    }
}

} // namespace
