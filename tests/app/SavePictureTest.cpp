// Save picture writes the format that the file's name asks for.
#include "WindowTestSupport.h"

#include "Decode.h"

#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

using SavePicture = WindowTest;

TEST_F(SavePicture, WritesPngForPngNamesAndBitmapsOtherwise) {
    const QByteArray png("\x89PNG\r\n\x1a\n", 8), bmp("BM");
    struct Case {
        const char* typed;   // the name given in the dialog
        const char* written; // the file that appears
        const QByteArray& magic;
    } cases[] = {
        {"label.png", "label.png", png},     {"LABEL2.PNG", "LABEL2.PNG", png},
        {"label3.Png", "label3.Png", png},   {"label4.bmp", "label4.bmp", bmp},
        {"label5.BMP", "label5.BMP", bmp},   {"label6", "label6.bmp", bmp},
        {"label7.pngx", "label7.pngx", bmp}, {"label8.png.old", "label8.png.old", bmp},
    };
    auto form = Open();
    const QImage& picture = form->Job().barcodeImage.Image();
    ASSERT_FALSE(picture.isNull());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        user.fileAnswers = {InScratch(c.typed)};
        Click(*form, "BitBtn3");
        QFile file(InScratch(c.written));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(c.magic.size()), c.magic);
        file.close();

        QImage saved;
        ASSERT_TRUE(saved.load(file.fileName())); // by content, not by name
        EXPECT_EQ(saved.size(), picture.size());
        // The first label's symbol, read back with a quiet zone around it.
        QImage framed(saved.width() + 40, saved.height() + 40, QImage::Format_RGB32);
        framed.fill(Qt::white);
        QPainter(&framed).drawImage(20, 20, saved);
        const auto decoded = DecodeImage(framed, ZXing::BarcodeFormat::Code128);
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_EQ(decoded[0].text, "VORDA-0001");
    }
    EXPECT_TRUE(user.errors.empty());
}

} // namespace
