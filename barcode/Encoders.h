#pragma once
// The symbology encoders as pure functions, all of the form TSymbolEncode (Barcode.h). Each reads
// nothing but its arguments (the text, the Checksum switch and the check-sum method) and returns
// the pattern together with the text that the symbol shows. TBarcodeSymbol's Code_* methods run
// them on the component's properties and store the shown text as its Text; nothing else passes
// between a run and the next.
#include "Barcode.h"
#include "Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct TEncoded {
    std::string Pattern; // in the pattern alphabet
    // The component's Text after the run: the text itself, or padded with zeros, given a leading
    // zero or a check digit where the symbology says so.
    std::string ShownText;
};

// Data that a symbology refuses. The message is the component's without the class name that
// the component puts in front (":Code93 bad Data <abc>").
class EBarcodeData : public Exception {
public:
    using Exception::Exception;
};

// text with '0' characters put in front up to n characters; a longer text is not shortened.
std::string ZeroPadded(std::string_view text, std::size_t n);
// s followed by its check digit for csmModulo10; s as it is for csmNone (and any other value).
std::string CheckSumming(std::string_view s, TCheckSumMethod method);

// The numeric symbologies (EAN/UPC, 2 of 5, MSI, PostNet, Code 128 set C) take digits only and
// raise "Barcode must be numeric" for anything else; MakeData has trimmed the text before.

// EAN and UPC (ISO/IEC 15420). EAN-8 and EAN-13 show the text as it is; UPC-A, UPC-E and the
// add-ons show it padded, and with Checksum (except the two-digit add-on) with its check digit.
TSymbolEncode EncodeEAN8, EncodeEAN13, EncodeUPC_A, EncodeUPC_E0, EncodeUPC_E1, EncodeSupp2,
    EncodeSupp5;

// Code 128 (ISO/IEC 15417) in one code set, named by its start character; EAN-128 adds FNC1
// after the start and, with Checksum, the check digit of the method (encoded, not shown). Set C
// shows an odd count of digits with a leading zero.
enum class TCode128Start : std::uint8_t { A = 103, B = 104, C = 105 };
TEncoded EncodeCode128(TCode128Start start, bool fnc1, std::string_view text, bool checksum,
                       TCheckSumMethod method);
// The six Code 128 types in the form of the other encoders.
template <TCode128Start Start, bool Fnc1>
TEncoded EncodeCode128Type(std::string_view text, bool checksum, TCheckSumMethod method) {
    return EncodeCode128(Start, Fnc1, text, checksum, method);
}
inline constexpr TSymbolEncoder EncodeCode128A = EncodeCode128Type<TCode128Start::A, false>;
inline constexpr TSymbolEncoder EncodeCode128B = EncodeCode128Type<TCode128Start::B, false>;
inline constexpr TSymbolEncoder EncodeCode128C = EncodeCode128Type<TCode128Start::C, false>;
inline constexpr TSymbolEncoder EncodeEAN128A = EncodeCode128Type<TCode128Start::A, true>;
inline constexpr TSymbolEncoder EncodeEAN128B = EncodeCode128Type<TCode128Start::B, true>;
inline constexpr TSymbolEncoder EncodeEAN128C = EncodeCode128Type<TCode128Start::C, true>;

// Code 39 (ISO/IEC 16388) and its full ASCII form; Checksum adds the modulo-43 character.
TSymbolEncode EncodeCode39, EncodeCode39Extended;
// Code 93 with its two check characters, and its full ASCII form.
TSymbolEncode EncodeCode93, EncodeCode93Extended;
// Codabar, start A and stop B.
TSymbolEncode EncodeCodabar;

// 2 of 5, MSI (with its modulo-10 digit, always) and POSTNET.
TSymbolEncode Encode2_5_interleaved, Encode2_5_industrial, Encode2_5_matrix, EncodeMSI,
    EncodePostNet;
