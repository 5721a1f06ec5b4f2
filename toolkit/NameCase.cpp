#include "NameCase.h"

#include <algorithm>

namespace {

// Whatever the C library's locale: in a Turkish one, tolower('I') is no 'i'.
char LowerAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
}

} // namespace

std::string LowerExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::ranges::transform(extension, extension.begin(), LowerAscii);
    return extension;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return LowerAscii(x) == LowerAscii(y); });
}
