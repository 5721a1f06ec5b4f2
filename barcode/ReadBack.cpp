// What a scanner reads back from the symbols that the encoders make: the characters that reach
// the symbol, in the symbology's decoded form.
#include "Barcode.h"

#include "EncoderSupport.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits only, after the trim; a trimmed character is not carried either.
TSymbolReading ReadDigits(std::string_view text, std::size_t length, std::size_t keep) {
    // MakeData's trim of the numeric-only types.
    const std::string_view digits = TrimControlsAndSpaces(text);
    const std::size_t begin = std::size_t(digits.data() - text.data());
    TSymbolReading r;
    if (begin > 0) r.Missing = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (!IsDigit(digits[i])) {
            r.Readable = false; // "Barcode must be numeric"
            r.Missing = int(begin + i);
            return r;
        }
    if (r.Missing < 0 && begin + digits.size() < text.size())
        r.Missing = int(begin + digits.size());
    // EAN and UPC data: zero-padded to its length; EAN refuses a longer text, UPC-A encodes its
    // first twelve digits.
    if (length > 0 && digits.size() > length && keep == 0) {
        r.Readable = false;
        return r;
    }
    std::string data(digits);
    if (length > data.size()) data.insert(0, length - data.size(), '0');
    if (keep > 0 && data.size() > keep) data.resize(keep);
    r.Data = std::move(data);
    return r;
}

} // namespace

TSymbolReading ReadSymbol(TBarcodeType typ, std::string_view text) {
    TSymbolReading r;
    switch (typ) {
    case bcCode39:
        // Characters outside the table are skipped; a '*' inside the text is the stop pattern,
        // where a scanner ends the symbol.
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (FindCode39Char(c) >= 0 && c != '*')
                r.Data += c;
            else if (r.Missing < 0)
                r.Missing = int(i);
        }
        if (r.Data.empty() && !text.empty()) r.Readable = false;
        return r;
    case bcCode93:
        // A character outside the table makes no symbol; the four shift characters are read as
        // the start of a full ASCII pair, never as themselves.
        r.Data = text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int v = FindCode93Char(text[i]);
            if (v < 0 || v > 42) {
                r.Readable = false;
                r.Missing = int(i);
                break;
            }
        }
        return r;
    case bcCode128B:
    case bcCodeEAN128B:
        // A character outside code set B is encoded as a space.
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool inSet = FindCode128Char(text[i], TCode128Set::B) >= 0;
            r.Data += inSet ? text[i] : ' ';
            if (!inSet && r.Missing < 0) r.Missing = int(i);
        }
        return r;
    case bcCode_2_5_interleaved: {
        // Digits in pairs: an odd last digit is not encoded.
        r = ReadDigits(text, 0, 0);
        if (r.Readable && r.Data.size() % 2 == 1) r.Data.pop_back();
        return r;
    }
    case bcCodeEAN8:
        return ReadDigits(text, 8, 0);
    case bcCodeEAN13:
        return ReadDigits(text, 13, 0);
    case bcCodeUPC_A:
        return ReadDigits(text, 12, 12);
    default:
        if (typ < BarcodeTypeCount && SymbologyInfo[typ].NumericOnly) return ReadDigits(text, 0, 0);
        r.Data = text;
        return r;
    }
}
