// The encoders as pure functions: what they promise beyond the patterns that the component's
// tests check, namely that a run depends on its arguments alone, that the shown text encodes to
// the same symbol again, and that they are safe to call without MakeData in front.
#include "Barcode.h"
#include "Encoders.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Encoder {
    const char* name;
    TSymbolEncoder encode;
    TBarcodeType type;
};

constexpr Encoder Encoders[] = {
    {"2_5_interleaved", Encode2_5_interleaved, bcCode_2_5_interleaved},
    {"2_5_industrial", Encode2_5_industrial, bcCode_2_5_industrial},
    {"2_5_matrix", Encode2_5_matrix, bcCode_2_5_matrix},
    {"Code39", EncodeCode39, bcCode39},
    {"Code39Extended", EncodeCode39Extended, bcCode39Extended},
    {"Code128A", EncodeCode128A, bcCode128A},
    {"Code128B", EncodeCode128B, bcCode128B},
    {"Code128C", EncodeCode128C, bcCode128C},
    {"Code93", EncodeCode93, bcCode93},
    {"Code93Extended", EncodeCode93Extended, bcCode93Extended},
    {"MSI", EncodeMSI, bcCodeMSI},
    {"PostNet", EncodePostNet, bcCodePostNet},
    {"Codabar", EncodeCodabar, bcCodeCodabar},
    {"EAN8", EncodeEAN8, bcCodeEAN8},
    {"EAN13", EncodeEAN13, bcCodeEAN13},
    {"UPC_A", EncodeUPC_A, bcCodeUPC_A},
    {"UPC_E0", EncodeUPC_E0, bcCodeUPC_E0},
    {"UPC_E1", EncodeUPC_E1, bcCodeUPC_E1},
    {"Supp2", EncodeSupp2, bcCodeUPC_Supp2},
    {"Supp5", EncodeSupp5, bcCodeUPC_Supp5},
    {"EAN128A", EncodeEAN128A, bcCodeEAN128A},
    {"EAN128B", EncodeEAN128B, bcCodeEAN128B},
    {"EAN128C", EncodeEAN128C, bcCodeEAN128C},
};
static_assert(std::size(Encoders) == BarcodeTypeCount);

// Two texts that every symbology accepts: digits, of lengths that pad, pair and check differently.
TEST(PureEncoders, ARunDependsOnItsArgumentsAlone) {
    for (const Encoder& e : Encoders) {
        for (const bool checksum : {false, true}) {
            const TEncoded first = e.encode("123", checksum, csmModulo10);
            const TEncoded other = e.encode("98765", checksum, csmModulo10);
            const TEncoded again = e.encode("123", checksum, csmModulo10);
            EXPECT_NE(first.Pattern, other.Pattern) << e.name;
            EXPECT_EQ(again.Pattern, first.Pattern) << e.name << " checksum " << checksum;
            EXPECT_EQ(again.ShownText, first.ShownText) << e.name << " checksum " << checksum;
        }
    }
}

// The component encodes its Text anew for every measurement and drawing, and after the first run
// that Text is the shown one: encoding the shown text must give the same symbol and text again.
TEST(PureEncoders, TheShownTextEncodesToTheSameSymbol) {
    struct Case {
        const char* why;
        TSymbolEncoder encode;
        const char* text;
        bool checksum;
        TCheckSumMethod method;
        const char* shown;
    } cases[] = {
        {"UPC-A padded", EncodeUPC_A, "123", false, csmModulo10, "000000000123"},
        {"UPC-A: the check digit replaces the twelfth", EncodeUPC_A, "036000291450", true,
         csmModulo10, "036000291452"},
        {"UPC-A: 11 digits gain a zero, then a check digit", EncodeUPC_A, "03600029145", true,
         csmModulo10, "003600029143"},
        {"UPC-E shows the check digit of its parity", EncodeUPC_E0, "0123456", true, csmModulo10,
         "0123457"},
        {"UPC-E, number system 1", EncodeUPC_E1, "12", true, csmModulo10, nullptr},
        {"UPC-E without a method still shows a check digit", EncodeUPC_E0, "0123456", true, csmNone,
         "0123457"},
        {"UPC-E: a longer text is cut to six digits and the check", EncodeUPC_E0, "123456789", true,
         csmModulo10, nullptr},
        {"add-on 5 shows its check digit", EncodeSupp5, "52495", true, csmModulo10, "524951"},
        {"add-on 5 padded", EncodeSupp5, "7", false, csmModulo10, "00007"},
        {"add-on 2 padded", EncodeSupp2, "7", false, csmModulo10, "07"},
        {"Code 128 set C: an odd count gains a zero", EncodeCode128C, "123", false, csmModulo10,
         "0123"},
        {"EAN-128 set C: the check digit makes the count odd", EncodeEAN128C, "12", true,
         csmModulo10, "012"},
        {"EAN-128 set B: the check digit is encoded, not shown", EncodeEAN128B, "4711", true,
         csmModulo10, "4711"},
        {"EAN-13: the check digit is encoded, not shown", EncodeEAN13, "123456789012", true,
         csmModulo10, "123456789012"},
        {"Code 39 full ASCII shows the text, not its written form", EncodeCode39Extended, "a1",
         true, csmModulo10, "a1"},
    };
    for (const Case& c : cases) {
        const TEncoded first = c.encode(c.text, c.checksum, c.method);
        if (c.shown) {
            EXPECT_EQ(first.ShownText, c.shown) << c.why;
        }
        const TEncoded next = c.encode(first.ShownText, c.checksum, c.method);
        EXPECT_EQ(next.Pattern, first.Pattern) << c.why;
        EXPECT_EQ(next.ShownText, first.ShownText) << c.why;
    }
}

// Called directly, without MakeData's digit test in front, the numeric encoders refuse what is
// not a digit instead of reading their tables at the byte's place.
TEST(PureEncoders, NumericEncodersRefuseOtherBytes) {
    for (const Encoder& e : Encoders) {
        if (!SymbologyInfo[e.type].NumericOnly) continue;
        for (const char* text : {"12A4", " 12", "1\xff", "-1"}) {
            try {
                e.encode(text, true, csmModulo10);
                ADD_FAILURE() << e.name << " '" << text << "': no exception";
            } catch (const Exception& x) {
                EXPECT_EQ(x.Message(), "Barcode must be numeric") << e.name << " '" << text << "'";
            }
        }
    }
}

// The functions word refused data without a class name; the component puts its own in front,
// also the name of a class derived from it.
TEST(PureEncoders, RefusedDataIsWordedByTheComponent) {
    struct ShelfLabel : TBarcodeSymbol {
        std::string ClassName() const override { return "TShelfLabel"; }
    };
    struct Case {
        TSymbolEncoder encode;
        TBarcodeType type;
        const char* text;
        const char* message; // after the class name
    } cases[] = {
        {EncodeCode93, bcCode93, "abc", ":Code93 bad Data <abc>"},
        {EncodeCodabar, bcCodeCodabar, "1x", ":Codabar bad Data <1x>"},
    };
    for (const Case& c : cases) {
        try {
            c.encode(c.text, false, csmModulo10);
            ADD_FAILURE() << c.text << ": the function raised nothing";
        } catch (const EBarcodeData& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        ShelfLabel symbol;
        symbol.SetTyp(c.type);
        symbol.SetText(c.text);
        try {
            symbol.MakeData();
            ADD_FAILURE() << c.text << ": the component raised nothing";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), std::string("TShelfLabel") + c.message);
            EXPECT_EQ(symbol.GetText(), c.text);
        }
    }
}

// A start value that names none of the three code sets (only a cast makes one) is refused rather
// than read past the start characters.
TEST(PureEncoders, Code128RefusesAStartOutsideItsCodeSets) {
    for (const int start : {0, 102, 106, 255}) {
        EXPECT_THROW(EncodeCode128(TCode128Start(start), false, "1", false, csmModulo10),
                     EBarcodeData)
            << start;
    }
}

} // namespace
