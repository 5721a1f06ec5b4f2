#pragma once
// The symbology encoders as pure functions. Each reads nothing but its arguments (the text, the
// Checksum switch and the check-sum method) and returns the pattern together with the text that
// the symbol shows. TBarcodeSymbol's Code_* methods run them on the component's properties and
// store the shown text as its Text; nothing else passes between a run and the next.
#include "Barcode.h"
#include "Exceptions.h"

#include <cstddef>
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
TEncoded EncodeEAN8(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodeEAN13(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodeUPC_A(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodeUPC_E0(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodeUPC_E1(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodeSupp2(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodeSupp5(std::string_view text, bool checksum, TCheckSumMethod method);

// Code 128 (ISO/IEC 15417) in the one code set of the type, the EAN-128 types with FNC1 and, with
// Checksum, the check digit of the method (encoded, not shown). Set C shows an odd count of
// digits with a leading zero.
TEncoded EncodeCode128A(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodeCode128B(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodeCode128C(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodeEAN128A(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodeEAN128B(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodeEAN128C(std::string_view text, bool checksum, TCheckSumMethod method);

// Code 39 (ISO/IEC 16388) and its full ASCII form; Checksum adds the modulo-43 character.
TEncoded EncodeCode39(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodeCode39Extended(std::string_view text, bool checksum, TCheckSumMethod method);
// Code 93 with its two check characters, and its full ASCII form.
TEncoded EncodeCode93(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodeCode93Extended(std::string_view text, bool checksum, TCheckSumMethod method);
// Codabar, start A and stop B.
TEncoded EncodeCodabar(std::string_view text, bool checksum, TCheckSumMethod method);

// 2 of 5, MSI (with its modulo-10 digit, always) and POSTNET.
TEncoded Encode2_5_interleaved(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded Encode2_5_industrial(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded Encode2_5_matrix(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodeMSI(std::string_view text, bool checksum, TCheckSumMethod method);
TEncoded EncodePostNet(std::string_view text, bool checksum, TCheckSumMethod method);
