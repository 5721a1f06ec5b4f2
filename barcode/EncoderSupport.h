#pragma once
// What the encoder families share: the digit check of the numeric symbologies, the trim that
// comes before it, the full ASCII writing of Code 39 and Code 93, the search of a character
// table, and the module count of rows of width digits.
#include "Exceptions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The text without the control characters and spaces (codes 0 to 32) at both ends.
inline std::string_view TrimControlsAndSpaces(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return text.substr(begin, end - begin);
}

// The numeric symbologies index their tables by digit, so any other byte is refused first.
inline void RequireDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') throw Exception("Barcode must be numeric");
}

// Each character with code 0 to 127 written as its entry of a full ASCII table (one or two
// characters of the base symbology); codes 128 to 255 are dropped.
inline std::string FullAsciiWritten(std::string_view text, const char* const (&table)[128]) {
    std::string written;
    written.reserve(2 * text.size());
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 128) written += table[code];
    }
    return written;
}

// The modules of a row of width digits "1" to "4".
constexpr int ModuleCount(const char* widths) {
    int sum = 0;
    for (const char* w = widths; *w; ++w)
        sum += *w - '0';
    return sum;
}

// Whether the Widths of every row of a table add up to the same number of modules.
template <typename Row, std::size_t N>
constexpr bool EveryRowHasModules(const Row (&table)[N], int modules) {
    for (const Row& row : table)
        if (ModuleCount(row.Widths) != modules) return false;
    return true;
}

// For each byte, the first (lowest) row of a character table whose Char it is, or -1.
template <typename Row, std::size_t N>
constexpr std::array<std::int8_t, 256> FirstRowOfEachCharacter(const Row (&table)[N]) {
    static_assert(N <= 127, "row numbers are held in 8 bits");
    std::array<std::int8_t, 256> rows{};
    rows.fill(-1);
    for (std::size_t i = N; i-- > 0;)
        rows[static_cast<unsigned char>(table[i].Char)] = std::int8_t(i);
    return rows;
}
