// The EAN/UPC family (ISO/IEC 15420): EAN-8, EAN-13, UPC-A, UPC-E and the 2- and 5-digit add-ons.
#include "Encoders.h"

#include "Bcchksum.h"
#include "Convert.h"
#include "EncoderSupport.h"
#include "Exceptions.h"

#include <string_view>

namespace {

// Digit patterns as four elements of 1 to 4 modules: white '0'..'3', black '5'..'8'.
// Set A (odd parity, left half); the comment is the standard's seven-module pattern.
constexpr const char* SetA[10] = {
    "2605", // 0 0001101
    "1615", // 1 0011001
    "1516", // 2 0010011
    "0805", // 3 0111101
    "0526", // 4 0100011
    "0625", // 5 0110001
    "0508", // 6 0101111
    "0706", // 7 0111011
    "0607", // 8 0110111
    "2506", // 9 0001011
};
// Set B (even parity, left half): each set C pattern read backwards.
constexpr const char* SetB[10] = {
    "0517", // 0 0100111
    "0616", // 1 0110011
    "1606", // 2 0011011
    "0535", // 3 0100001
    "1705", // 4 0011101
    "0715", // 5 0111001
    "3505", // 6 0000101
    "1525", // 7 0010001
    "2515", // 8 0001001
    "1507", // 9 0010111
};
// Set C (right half): set A with bars and spaces exchanged.
constexpr const char* SetC[10] = {
    "7150", // 0 1110010
    "6160", // 1 1100110
    "6061", // 2 1101100
    "5350", // 3 1000010
    "5071", // 4 1011100
    "5170", // 5 1001110
    "5053", // 6 1010000
    "5251", // 7 1000100
    "5152", // 8 1001000
    "7051", // 9 1110100
};

constexpr char Swapped(char c) {
    return c >= '5' ? char(c - 5) : char(c + 5);
}
constexpr bool SetsAreConsistent() {
    for (int d = 0; d < 10; ++d)
        for (int i = 0; i < 4; ++i)
            if (SetC[d][i] != Swapped(SetA[d][i]) || SetB[d][i] != SetC[d][3 - i]) return false;
    return true;
}
static_assert(SetsAreConsistent());

constexpr const char* NormalGuard = "505";
constexpr const char* CentreGuard = "05050";
constexpr const char* UpcEEndGuard = "050505";
constexpr const char* AddOnStart = "506";
constexpr const char* AddOnSeparator = "05";

// EAN-13: the sets of digits 2 to 7, selected by the first digit. Row 0 (all set A) is also the
// left half of EAN-8 and UPC-A.
constexpr const char* Ean13Parity[10] = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
};
// UPC-E, number system 0, by check digit: 'E' even (set B), 'o' odd (set A). Number system 1
// uses the complement; the five-digit add-on uses the last five letters of each row.
constexpr const char* UpcEParity[10] = {
    "EEEooo", "EEoEoo", "EEooEo", "EEoooE", "EoEEoo",
    "EooEEo", "EoooEE", "EoEoEo", "EoEooE", "EooEoE",
};
// Two-digit add-on, by the value modulo 4.
constexpr const char* Supp2Parity[4] = {"oo", "oE", "Eo", "EE"};

int Digit(char c) {
    return c - '0';
}

// The pattern of a digit of a left half or an add-on: set B (even parity) or set A (odd).
const char* LeftPattern(bool setB, char digit) {
    return setB ? SetB[Digit(digit)] : SetA[Digit(digit)];
}

// EAN-8, EAN-13 and UPC-A: guard, the left digits in the sets of the parity row ('A' or 'B'),
// centre guard, the right digits in set C, guard.
std::string TwoHalves(std::string_view left, const char* parity, std::string_view right) {
    std::string result = NormalGuard;
    for (std::size_t i = 0; i < left.size(); ++i)
        result += LeftPattern(parity[i] == 'B', left[i]);
    result += CentreGuard;
    for (char c : right)
        result += SetC[Digit(c)];
    result += NormalGuard;
    return result;
}

// The add-ons: start guard, the digits in the sets of the parity row ('E' set B, 'o' set A),
// separated.
std::string AddOn(std::string_view digits, const char* parity) {
    std::string result = AddOnStart;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0) result += AddOnSeparator;
        result += LeftPattern(parity[i] == 'E', digits[i]);
    }
    return result;
}

// The standard UPC-E check digit: the modulo-10 digit of the UPC-A number that the six digits
// stand for with the given number system.
char UpcECheckDigit(char numberSystem, std::string_view six) {
    std::string upcA(1, numberSystem);
    const char last = six[5];
    if (last <= '2')
        upcA += std::string(six.substr(0, 2)) + last + "0000" + std::string(six.substr(2, 3));
    else if (last == '3')
        upcA += std::string(six.substr(0, 3)) + "00000" + std::string(six.substr(3, 2));
    else if (last == '4')
        upcA += std::string(six.substr(0, 4)) + "00000" + six[4];
    else
        upcA += std::string(six.substr(0, 5)) + "0000" + last;
    return CheckSumModulo10(upcA).back();
}

TEncoded EncodeUPC_E(bool numberSystem1, std::string_view text, bool checksum) {
    RequireDigits(text);
    std::string shown = ZeroPadded(text, 7);
    const std::string six = shown.substr(0, 6);
    // The parity carries the check digit of the UPC-A number behind the six digits, as scanners
    // verify it; it does not depend on Checksum or CheckSumMethod. With Checksum, Text shows that
    // digit whatever the method: six digits alone would be padded to a different number on the
    // next run.
    const char check = UpcECheckDigit(numberSystem1 ? '1' : '0', six);
    if (checksum) shown = six + check;
    const char* parity = UpcEParity[Digit(check)];
    std::string result = NormalGuard;
    for (int i = 0; i < 6; ++i)
        result += LeftPattern((parity[i] == 'E') != numberSystem1, shown[std::size_t(i)]);
    result += UpcEEndGuard;
    return {std::move(result), std::move(shown)};
}

} // namespace

// Digits at odd places weigh 3 and the others 9, the check digit being the sum modulo 10. The
// places are counted from the left ("120" gives "121"); for the five digits of the add-on that
// is the same as counting from the right, as the standard's weights 3, 9, 3, 9, 3 read.
std::string SupplementCheckDigit(std::string_view text) {
    if (text.empty()) return std::string(text);
    const std::string_view digits = text.substr(0, text.size() - 1);
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += Digit(digits[i]) * (i % 2 == 0 ? 3 : 9);
    return std::string(digits) + char('0' + sum % 10);
}

TEncoded EncodeEAN8(std::string_view text, bool checksum, TCheckSumMethod method) {
    RequireDigits(text);
    std::string d;
    if (checksum) {
        const std::string padded = ZeroPadded(text, 7);
        d = CheckSumming(std::string_view(padded).substr(padded.size() - 7), method); // last seven
    } else {
        d = ZeroPadded(text, 8);
    }
    if (d.size() != 8) throw EAssertionFailed("Invalid Text len (EAN8)");
    const std::string_view digits = d;
    return {TwoHalves(digits.substr(0, 4), Ean13Parity[0], digits.substr(4)), std::string(text)};
}

TEncoded EncodeEAN13(std::string_view text, bool checksum, TCheckSumMethod method) {
    RequireDigits(text);
    const std::string d =
        checksum ? CheckSumming(ZeroPadded(text, 12), method) : ZeroPadded(text, 13);
    if (d.size() != 13) throw EAssertionFailed("Invalid Text len (EAN13)");
    const std::string_view digits = d;
    // The first digit is carried by the parity of the next six.
    return {TwoHalves(digits.substr(1, 6), Ean13Parity[Digit(d[0])], digits.substr(7)),
            std::string(text)};
}

TEncoded EncodeUPC_A(std::string_view text, bool checksum, TCheckSumMethod method) {
    RequireDigits(text);
    std::string shown = ZeroPadded(text, 12);
    if (checksum) {
        shown = CheckSumming(std::string_view(shown).substr(0, 11), method);
        // Without a check-sum method there is no twelfth digit to encode: refused like the
        // other EAN/UPC lengths.
        if (shown.size() != 12) throw EAssertionFailed("Invalid Text len (UPC_A)");
    }
    const std::string_view digits = shown;
    // Digits after the twelfth are not encoded.
    std::string pattern = TwoHalves(digits.substr(0, 6), Ean13Parity[0], digits.substr(6, 6));
    return {std::move(pattern), std::move(shown)};
}

TEncoded EncodeUPC_E0(std::string_view text, bool checksum, TCheckSumMethod) {
    return EncodeUPC_E(false, text, checksum);
}

TEncoded EncodeUPC_E1(std::string_view text, bool checksum, TCheckSumMethod) {
    return EncodeUPC_E(true, text, checksum);
}

TEncoded EncodeSupp5(std::string_view text, bool checksum, TCheckSumMethod) {
    RequireDigits(text);
    std::string shown = ZeroPadded(text, 5);
    // The check digit selects the parity whether or not it is shown; it is never a character.
    const std::string c = SupplementCheckDigit(shown.substr(0, 5) + '0');
    if (checksum) shown = c;
    std::string pattern = AddOn(std::string_view(shown).substr(0, 5), UpcEParity[Digit(c[5])] + 1);
    return {std::move(pattern), std::move(shown)};
}

TEncoded EncodeSupp2(std::string_view text, bool, TCheckSumMethod) {
    RequireDigits(text);
    std::string shown = ZeroPadded(text, 2);
    const char* parity = Supp2Parity[StrToInt(shown) % 4];
    std::string pattern = AddOn(std::string_view(shown).substr(0, 2), parity);
    return {std::move(pattern), std::move(shown)};
}

std::string TBarcodeSymbol::Code_EAN8() {
    return Encoded(EncodeEAN8);
}
std::string TBarcodeSymbol::Code_EAN13() {
    return Encoded(EncodeEAN13);
}
std::string TBarcodeSymbol::Code_UPC_A() {
    return Encoded(EncodeUPC_A);
}
std::string TBarcodeSymbol::Code_UPC_E0() {
    return Encoded(EncodeUPC_E0);
}
std::string TBarcodeSymbol::Code_UPC_E1() {
    return Encoded(EncodeUPC_E1);
}
std::string TBarcodeSymbol::Code_Supp2() {
    return Encoded(EncodeSupp2);
}
std::string TBarcodeSymbol::Code_Supp5() {
    return Encoded(EncodeSupp5);
}
